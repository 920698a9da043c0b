#include "frontend/Fader.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"

void Fader::awake() {
  registerCall("load", [this] { load(); });
}

void Fader::FadeIntoLevel(const std::string& sceneName) {
  // The handle is not kept: the load by name below replaces this one.
  if (auto op = sceneObject().engine().scenes().loadSceneAsync(sceneName)) op->allowSceneActivation = false;
  sceneToLoad = sceneName;
  if (auto* a = sceneObject().getComponent<eng::Animator>()) a->play("Fader In");
  invoke("load", 1.0f);
}

void Fader::load() { sceneObject().engine().scenes().loadScene(sceneToLoad); }

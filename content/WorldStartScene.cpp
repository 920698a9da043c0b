// The world's start-up scene: the persistent manager with the world's
// ambience, which loads the village at once and places the player after
// every load from then on.
#include "content/WorldScenes.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/SynthClips.h"
#include "engine/core/Engine.h"
#include "engine/math/Quat.h"
#include "engine/render/Camera.h"
#include "play/GameManager.h"
#include "play/WorldSession.h"

namespace content {

void buildWorldStartScene(eng::Engine& e) {
  // A black frame while the village loads.
  auto& cam = e.createObject("Main Camera");
  cam.addComponent<eng::Camera>().backgroundColor = {0, 0, 0, 1};

  eng::SceneObject& m = e.createObject(GameManager::kObjectName);
  auto& manager = m.addComponent<GameManager>();
  manager.PlayerRotation = eng::Quat::euler(0, 0, 0);  // facing north, toward the fountain
  auto& ambience = m.addComponent<eng::AudioSource>();
  ambience.setClip(eng::clipLibrary().get(eng::clipnames::ambience));
  ambience.setLoop(true);
  ambience.setVolume(0.6f);
  ambience.setPlayOnAwake(true);
  m.addComponent<WorldSession>();
}

}  // namespace content

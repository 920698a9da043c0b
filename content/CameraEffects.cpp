#include "content/CameraEffects.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "frontend/BrightnessEffect.h"
#include "frontend/StoredBrightness.h"

namespace content {

void addScreenEffects(eng::SceneObject& camera) {
  if (!camera.getComponent<BrightnessEffect>()) camera.addComponent<BrightnessEffect>();
  if (!camera.getComponent<StoredBrightness>()) camera.addComponent<StoredBrightness>();
}

void equipCamerasOnLoad(eng::Engine& engine) {
  engine.scenes().sceneLoaded.addListener([&engine](const eng::SceneInfo&) {
    for (eng::Camera* c : engine.findObjectsOfType<eng::Camera>(true))
      if (!c->sceneObject().getComponent<BrightnessEffect>()) addScreenEffects(c->sceneObject());
  });
}

}  // namespace content

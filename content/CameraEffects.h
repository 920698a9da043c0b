#pragma once
// Every camera of the game carries the brightness effect with the stored
// brightness and contrast. Scene builders call addScreenEffects on the
// cameras they make; cameras a builder left without one get it when the
// scene has loaded (equipCamerasOnLoad), so no scene shows the picture
// unadjusted.
namespace eng {
class Engine;
class SceneObject;
}  // namespace eng

namespace content {

// Adds BrightnessEffect and StoredBrightness to the object unless it has them.
void addScreenEffects(eng::SceneObject& camera);
// From now on, every scene load equips the cameras that have no BrightnessEffect.
void equipCamerasOnLoad(eng::Engine& engine);

}  // namespace content

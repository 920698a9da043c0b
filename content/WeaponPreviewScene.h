#pragma once
namespace eng {
class Engine;
}

namespace content {

// "WeaponPreview": the five fighters of the weapon preview on a stage, each
// with its button panel; the stage chooses one and turns the camera.
void buildWeaponPreviewScene(eng::Engine& engine);

}  // namespace content

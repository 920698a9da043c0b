#pragma once
// A scene's light: the sky (the fog's colour, and the camera's background
// where the scene sets it), the ambient light, linear fog and the sun.
#include "engine/math/Vec.h"

namespace eng {
class Engine;
}

namespace content {

struct SceneLight {
  eng::Color sky{0.55f, 0.70f, 0.90f, 1};
  eng::Color ambient{0.42f, 0.44f, 0.48f, 1};
  eng::Color sun{1, 0.95f, 0.85f, 1};
  float sunIntensity = 1;
  eng::Vec3 sunEuler{50, -35, 0};
  float fogStart = 60, fogEnd = 220;
};

// The scene's "Render Settings" object (ambient light, fog in the sky's
// colour) and its "Directional Light", in that order.
void addSceneLight(eng::Engine& e, const SceneLight& light);

}  // namespace content

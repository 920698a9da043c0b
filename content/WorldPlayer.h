#pragma once
// The player of the explorable world: the greybox soldier on the character
// motor, steered by the move axes (keys, gamepad or the on-screen stick)
// relative to the camera. It stands in for the game's shared player until
// that exists, and is made only here.
#include "engine/math/Vec.h"

namespace eng {
class Engine;
class SceneObject;
}  // namespace eng

namespace content::world {

eng::SceneObject& buildWorldPlayer(eng::Engine& e, eng::Vec3 at, float yaw);

}  // namespace content::world

#pragma once
// The characters and effects of the dungeon run, as object templates:
//   "Player": the chosen greybox soldier (the one stored under
//     "CurrentSelectedCharacter", the infantryman when none is) with the
//     character motor, the shooter controller, the aim and look IK holding
//     the gun in both hands, mouse aiming and the run's hit points; tagged
//     "Player", on the layer raycasts skip, so that its own shots pass it;
//   "RunRobot": the greybox robot hunting over the navigation mesh (an AI
//     character control steering its motor), with Health, tag "Enemy1",
//     its blows, its hits and its wreck;
//   "RobotWreck": the robot falling, removed by whoever makes it;
//   "HitSpark": where a shot strikes, its face along the surface.
// The level's navigation surface is the greybox set's "NavMesh".
// The follow camera is the scene's main camera, so it is made beside the
// player rather than in its template.
namespace eng {
class Engine;
class FollowCameraRig;
class SceneObject;
}  // namespace eng

namespace content {

void registerRunTemplates();

// The scene's main camera with the follow-camera rig behind the player,
// given to the player's shooter controller.
eng::FollowCameraRig& addFollowCamera(eng::Engine& engine, eng::SceneObject& player);

}  // namespace content

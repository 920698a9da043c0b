#pragma once
// The humanoid's animation controllers, one shared controller per kind,
// swing style and arming.
//
// Soldier: floats "Forward", "Turn", "hSpeed", "vSpeed"; bools "Shooting",
//   "Crouch", "OnGround" (true by default). Base layer (with the IK pass):
//   "Locomotion" (a 2D blend of idle, walk, run and the turns by Turn and
//   Forward; Forward 0.5 walks, 1 runs), "Strafe" while Shooting (a 2D blend
//   of the strafes by hSpeed and vSpeed), "Crouch" while Crouch, "Airborne"
//   while not OnGround. Layer "Arms" (the shoulders down, weight 1 when
//   armed): "Hold" (the gun raised) and "Fire" while Shooting.
// Robot: floats "Forward", "Turn"; triggers "Attack", "GetDamage", "Die".
//   "Locomotion", "Attack" and "GetDamage" (back to Locomotion when done),
//   "Die" (stays).
// Preview: triggers "Run", "Walk", "Idle", "Atack_0", "Atack_1", "Atack_2",
//   "Threaten", "GetDamage", "GetDamage_1", "Die", "LookInStumik", each
//   playing the state of the same name from any state ("Idle" too); the
//   one-shot moves return to "Idle" when done, "Die" stays until "Idle".
#include "content/Humanoid.h"
#include "engine/anim/AnimatorController.h"

namespace content {

eng::ControllerHandle humanoidController(HumanoidKind kind, Weapon weapon, bool footsteps = false);

}  // namespace content

#pragma once
// The humanoid's procedural clips: each is a pose function of the clip's
// progress, sampled into keyframe tracks on every bone (eyes aside) and the
// hips' height. Locomotion clips carry root motion; the strafes move
// sideways, the turns turn in place.
#include <string>

#include "content/Humanoid.h"
#include "engine/anim/AnimationClip.h"

namespace content::humanoid {

// Walking pace and running pace of the locomotion clips, units per second,
// and the turning rate of the turns in place, degrees per second.
inline constexpr float kWalkSpeed = 1.5f;
inline constexpr float kRunSpeed = 4.2f;
inline constexpr float kStrafeSpeed = 1.8f;
inline constexpr float kBackSpeed = 1.3f;
inline constexpr float kCrouchSpeed = 0.9f;
inline constexpr float kTurnRate = 120;

// How the melee clips swing: by the weapon in hand.
enum class SwingStyle { Fist, Chop, Thrust, Sword };
SwingStyle swingStyleOf(Weapon w);

struct ClipSet {
  eng::ClipHandle idle, walk, run, walkBack, strafeLeft, strafeRight, turnLeft, turnRight;
  eng::ClipHandle crouchIdle, crouchWalk, airborne;
  eng::ClipHandle aim, shoot;
  eng::ClipHandle attack0, attack1, attack2, threaten;
  eng::ClipHandle getDamage, getDamage1, die, lookAround, lookInStumik;
};

// One shared set per style; with footsteps, the walk and run (and their
// crouched and backward kin) call "Footstep" at each footfall.
const ClipSet& clipSet(SwingStyle style, bool footsteps);

}  // namespace content::humanoid

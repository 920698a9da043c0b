#pragma once
// Inverse kinematics on transforms: a two-bone limb reaching for a goal, and
// a look-at that turns the body, head and eyes toward a point. Both bend the
// pose the animation has just written; they move bones by their world
// rotation only, never their positions, so bone lengths are kept.
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace eng {

class Transform;

struct LimbGoal {
  Vec3 position;
  float positionWeight = 0;  // 0: the animated end, 1: the goal, between: a blend
  Quat rotation;
  float rotationWeight = 0;  // the end bone's world rotation toward `rotation`
  Vec3 hint;
  float hintWeight = 0;  // pulls the middle joint's side of bending toward `hint`
};

// Turns `upper` and `mid` so that `end` reaches the goal: exactly when the
// goal lies within the limb's reach, otherwise with the limb straight and
// pointing at it. The middle joint bends on the side of the hint (blended
// with the side the animation bent it to by hintWeight); a straight limb
// with no hint bends toward the upper bone's back (-z).
// Weights are clamped to [0, 1].
void solveTwoBoneIK(Transform& upper, Transform& mid, Transform& end, const LimbGoal& goal);

struct LookAtGoal {
  Vec3 position;
  float weight = 0;  // overall: scales every part of the turn
  float body = 0;    // the spine and chest take up to half of the turn
  float head = 1;    // the neck and head take the rest; 1 points the head at the target
  float eyes = 0;    // each eye turns the rest of the way
  float clamp = 0.5f;  // limits how far from the character's forward it may look:
                       // 0 anywhere, 1 at most 90 degrees aside
};

struct LookAtChain {
  const Transform* root = nullptr;  // whose forward the clamp measures from; the head's own if none
  Transform* spine = nullptr;
  Transform* chest = nullptr;
  Transform* neck = nullptr;
  Transform* head = nullptr;  // required
  Transform* leftEye = nullptr;
  Transform* rightEye = nullptr;
};

// Weights are clamped to [0, 1].
void solveLookAt(const LookAtChain& chain, const LookAtGoal& goal);

}  // namespace eng

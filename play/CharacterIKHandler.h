#pragma once
// Keeps an armed character's gun and arms pointed where it looks. Each frame
// the shoulder target trails the right shoulder bone with a short lag and
// the look point is set 11 units ahead of the reference transform; in the
// animator's IK pass the shoulder target turns toward the look point, the
// head and body look there, and both hands (position and rotation) and both
// elbow hints are pinned to their markers. The hand and elbow markers are
// meant to hang below the shoulder target with the gun, so that the arms
// follow the aim. Turning the body is the movement controller's job.
//
// It sits on the object of the character's Animator. A marker left unset
// skips only its own goal.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vec.h"

namespace eng {
class Animator;
}

class CharacterIKHandler : public eng::Behaviour {
 public:
  eng::Ref<eng::Animator> animator;  // taken from this object when first enabled
  eng::Ref<eng::SceneObject> rightShoulderBone;
  eng::Ref<eng::SceneObject> rightShoulderTarget;
  eng::Ref<eng::SceneObject> rightHandTarget, leftHandTarget;
  eng::Ref<eng::SceneObject> rightElbowTarget, leftElbowTarget;
  bool IKEnabled = true;
  float lookWeight = 1;
  float bodyWeight = 2;
  float headWeight = 1;  // the eyes' weight too
  float clampWeight = 1;
  eng::Vec3 lookPosition;
  // Whose forward axis the look point lies along.
  eng::Ref<eng::SceneObject> fpsController;

  void onEnable() override;
  void update() override;
  void onAnimatorIK(int layer) override;
};

/*
 * Poses an armed character during the IK pass from marker objects looked up by name. The aim pivot
 * is turned first, and the look point and hand goals are then read from the markers' current world
 * positions, so one pass uses one aim throughout.
 */
#include "play/GunGrip.h"

#include "engine/anim/Animator.h"

void GunGrip::findMarkers() {
  auto find = [&](const char* name) -> eng::Ref<eng::SceneObject> {
    eng::Transform* t = transform().find(name);
    // A name that isn't found leaves its reference empty, which the IK pass tests before use.
    return t ? eng::Ref<eng::SceneObject>(t->sceneObject()) : eng::Ref<eng::SceneObject>();
  };
  aimPivot = find("AimPivot");
  rightHandTarget = find("RightHandTarget");
  leftHandTarget = find("LeftHandTarget");
  rightElbowTarget = find("RightElbowTarget");
  leftElbowTarget = find("LeftElbowTarget");
}

void GunGrip::onAnimatorIK(int) {
  auto* animator = sceneObject().getComponent<eng::Animator>();
  if (!ikEnabled || !animator || !aimPivot) return;
  eng::Transform& pivot = aimPivot->transform();
  // Must precede the reads below: markers that hang under the pivot move with it, and reading them
  // earlier would pin the hands to the previous aim.
  if (drivePivot) pivot.setLocalEulerAngles({aimPitch, aimYaw, 0});
  animator->setLookAtPosition(pivot.position() + pivot.forward() * lookDistance);
  animator->setLookAtWeight(1, bodyWeight, headWeight, eyesWeight, clampWeight);
  struct Hand {
    eng::AvatarIKGoal goal;
    eng::AvatarIKHint hint;
    const eng::Ref<eng::SceneObject>& target;
    const eng::Ref<eng::SceneObject>& elbow;
  };
  for (const Hand& h : {Hand{eng::AvatarIKGoal::RightHand, eng::AvatarIKHint::RightElbow, rightHandTarget, rightElbowTarget},
                        Hand{eng::AvatarIKGoal::LeftHand, eng::AvatarIKHint::LeftElbow, leftHandTarget, leftElbowTarget}}) {
    if (!h.target) continue;
    animator->setIKPosition(h.goal, h.target->transform().position());
    animator->setIKPositionWeight(h.goal, 1);
    animator->setIKRotation(h.goal, h.target->transform().rotation());
    animator->setIKRotationWeight(h.goal, 1);
    if (h.elbow) {
      animator->setIKHintPosition(h.hint, h.elbow->transform().position());
      animator->setIKHintPositionWeight(h.hint, 1);
    }
  }
}

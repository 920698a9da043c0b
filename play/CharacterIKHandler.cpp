/*
 * Aims the upper body in two stages that share lookPosition. update moves the shoulder target and
 * refreshes the look point; onAnimatorIK then turns that target and hands the look point and the
 * marker poses to the animator.
 */
#include "play/CharacterIKHandler.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"

void CharacterIKHandler::onEnable() {
  // An animator assigned beforehand is kept.
  if (!animator) animator = sceneObject().getComponent<eng::Animator>();
}

void CharacterIKHandler::update() {
  if (rightShoulderTarget && rightShoulderBone) {
    eng::Transform& t = rightShoulderTarget->transform();
    // The fraction reaches 1 at a frame of 0.1 s or more: the target then
    // lands on the bone instead of overshooting it.
    const float f = std::clamp(10.0f * eng::deltaTime(), 0.0f, 1.0f);
    t.setPosition(eng::lerp(t.position(), rightShoulderBone->transform().position(), f));
  }
  // Without this reference lookPosition keeps its last value, and the IK pass goes on using it.
  if (fpsController) {
    const eng::Transform& r = fpsController->transform();
    lookPosition = r.position() + r.forward() * 11.0f;
  }
}

void CharacterIKHandler::onAnimatorIK(int /*layer*/) {
  eng::Animator* a = animator.get();
  if (!IKEnabled || !a) return;
  // Turned before any marker is read: markers parented under this target move with it, and reading
  // them first would pin the hands to the previous aim.
  if (rightShoulderTarget) rightShoulderTarget->transform().lookAt(lookPosition);
  a->setLookAtPosition(lookPosition);
  a->setLookAtWeight(lookWeight, bodyWeight, headWeight, headWeight, clampWeight);

  using eng::AvatarIKGoal;
  using eng::AvatarIKHint;
  const struct {
    AvatarIKGoal goal;
    eng::SceneObject* target;
  } hands[] = {{AvatarIKGoal::RightHand, rightHandTarget.get()}, {AvatarIKGoal::LeftHand, leftHandTarget.get()}};
  for (const auto& h : hands) {
    if (!h.target) continue;
    // A goal's weight is set along with its position, so an unset marker leaves both untouched.
    a->setIKPositionWeight(h.goal, 1);
    a->setIKPosition(h.goal, h.target->transform().position());
  }
  for (const auto& h : hands) {
    if (!h.target) continue;
    a->setIKRotationWeight(h.goal, 1);
    a->setIKRotation(h.goal, h.target->transform().rotation());
  }
  const struct {
    AvatarIKHint hint;
    eng::SceneObject* target;
  } elbows[] = {{AvatarIKHint::RightElbow, rightElbowTarget.get()}, {AvatarIKHint::LeftElbow, leftElbowTarget.get()}};
  for (const auto& e : elbows) {
    if (!e.target) continue;
    a->setIKHintPositionWeight(e.hint, 1);
    a->setIKHintPosition(e.hint, e.target->transform().position());
  }
}

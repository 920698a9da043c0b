/*
 * Steers the motor on the ground plane, searching by tag whenever the target reference is empty.
 */
#include "play/ChaseTarget.h"

#include "engine/character/CharacterMotor.h"
#include "engine/core/Engine.h"

void ChaseTarget::fixedUpdate() {
  auto* motor = sceneObject().getComponent<eng::CharacterMotor>();
  if (!motor) return;
  if (!target) target = eng::findWithTag("Player");
  if (!target) {
    motor->move({}, false, false);
    return;
  }
  eng::Vec3 to = target->transform().position() - transform().position();
  to.y = 0;
  const float d = to.length();
  if (d <= stopDistance) {
    motor->move({}, false, false);
    return;
  }
  // Dividing by d leaves only direction: with the defaults, 10 units away gives full input, 5
  // gives half.
  motor->move(to / d * (d > runDistance ? 1.0f : 0.5f), false, false);
}

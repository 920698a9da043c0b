/*
 * Times an enemy's blows with two clocks. Time in reach restarts from zero when the target leaves,
 * while the cooldown runs down everywhere, so both must be satisfied before a strike.
 */
#include "play/RobotAttack.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "play/PlayerVitals.h"

bool RobotAttack::inReach() const {
  if (!target) return false;
  const eng::Vec3 d = target->transform().position() - transform().position();
  return d.x * d.x + d.z * d.z <= reach * reach && d.y <= reachUp && -d.y <= reachUp;
}

void RobotAttack::update() {
  if (!target) target = eng::findWithTag("Player");
  const float dt = eng::deltaTime();
  cooldown_ -= dt;
  if (!inReach()) {
    inReachFor_ = 0;
    return;
  }
  inReachFor_ += dt;
  // A little slack: a wait summed from frame times lands a hair off.
  constexpr float kSlack = 1e-4f;
  // With the defaults, a target that stays is first hit after 0.4 seconds, then 1 second later.
  if (inReachFor_ < windUp - kSlack || cooldown_ > kSlack) return;
  PlayerVitals* vitals = target->getComponent<PlayerVitals>();
  if (!vitals || vitals->down()) return;
  // Reset only for a blow that lands.
  cooldown_ = interval;
  ++blows_;
  if (auto* a = sceneObject().getComponent<eng::Animator>())
    if (a->hasParameter("Attack")) a->setTrigger("Attack");
  vitals->Hurt(damage);
}

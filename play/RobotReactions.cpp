/*
 * Polls Health each frame and compares it with the value last seen, so several hits within one
 * frame play a single reaction.
 */
#include "play/RobotReactions.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Templates.h"
#include "play/Health.h"

void RobotReactions::start() {
  if (const Health* h = sceneObject().getComponent<Health>()) last_ = h->currentHealth;
}

void RobotReactions::update() {
  const Health* h = sceneObject().getComponent<Health>();
  if (!h || fallen_) return;
  const int now = h->currentHealth;
  if (now <= 0) {
    fallen_ = true;
    if (wreck.empty()) return;
    eng::Transform& t = transform();
    if (eng::SceneObject* w = eng::templates().instantiate(wreck, t.position(), t.rotation(), t.parent()))
      eng::destroy(w, wreckLife);
    return;
  }
  if (now < last_)
    if (auto* a = sceneObject().getComponent<eng::Animator>(); a && a->hasParameter("GetDamage")) a->setTrigger("GetDamage");
  // Follows healing too: after a rise from 50 to 80, a hit down to 70 still counts as damage.
  last_ = now;
}

/*
 * Lowers and refills hit points; Hurt ignores hits while down, so onDown fires once until a
 * refill.
 */
#include "play/PlayerVitals.h"

#include <algorithm>

#include "engine/core/Engine.h"

void PlayerVitals::Hurt(int amount) {
  if (amount <= 0 || down()) return;
  hitPoints = std::max(0, hitPoints - amount);
  hurtAt_ = eng::time().time;
  if (down()) onDown.invoke();
}

void PlayerVitals::Refill() { hitPoints = maxHitPoints; }

float PlayerVitals::sinceHurt() const { return static_cast<float>(eng::time().time - hurtAt_); }

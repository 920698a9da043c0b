#include "play/Health.h"

#include <algorithm>
#include <limits>

#include "engine/core/Engine.h"

void Health::onEnable() {
  if (filled_) return;
  filled_ = true;
  currentHealth = maxHealth;
}

void Health::TakeDamage(std::int32_t damageAmount) {
  // Worked out in 64 bits: a huge hit on a huge pool saturates instead of
  // wrapping around to a healthy value.
  const std::int64_t left = static_cast<std::int64_t>(currentHealth) - damageAmount;
  currentHealth = static_cast<std::int32_t>(std::clamp<std::int64_t>(
      left, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
  if (currentHealth <= 0) eng::destroy(&sceneObject());
}

#pragma once
// Hit points of a target that shots damage. The object that carries it is
// destroyed (at the end of the frame) by the hit that brings its hit points
// to zero or below.
#include <cstdint>

#include "engine/core/Behaviour.h"

class Health : public eng::Behaviour {
 public:
  std::int32_t maxHealth = 100;
  std::int32_t currentHealth = 0;

  // Sets currentHealth to maxHealth the first time the component is enabled.
  void onEnable() override;

  // Subtracts the amount (a negative amount heals); at zero or below the
  // object is destroyed. Hit points are not clamped, except that they stay
  // within the range of a 32-bit integer instead of wrapping around.
  void TakeDamage(std::int32_t damageAmount);

 private:
  bool filled_ = false;
};

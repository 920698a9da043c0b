/*
 * Picks evenly spread points in the unit disc; the root prevents crowding centrally.
 */
#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

namespace eng {

Vec2 Random::insideUnitCircle() {
  float angle = value() * 6.2831853071795864f;
  float radius = std::sqrt(value());
  return {radius * std::cos(angle), radius * std::sin(angle)};
}

}  // namespace eng

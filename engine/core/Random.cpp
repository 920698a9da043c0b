#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

namespace eng {

Vec2 Random::insideUnitCircle() {
  float angle = value() * 6.2831853071795864f;
  float radius = std::sqrt(value());
  return {radius * std::cos(angle), radius * std::sin(angle)};
}

Random& random() {
  // One per thread: an engine runs on one thread, and engines on other
  // threads (parallel level statistics) draw from their own.
  thread_local Random global(0);
  return global;
}

}  // namespace eng

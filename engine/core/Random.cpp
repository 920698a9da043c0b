#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

namespace eng {

float Random::range(float minInclusive, float maxInclusive) {
  float v = value();
  float r = (1.0f - v) * minInclusive + v * maxInclusive;
  // The two rounded products can land one step outside the bounds (5..5 gave
  // 5.0000005); keep the result inside them.
  float lo = std::min(minInclusive, maxInclusive), hi = std::max(minInclusive, maxInclusive);
  return std::clamp(r, lo, hi);
}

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

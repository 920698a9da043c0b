#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

namespace eng {

void Random::setSeed(std::int32_t seed) {
  std::uint32_t s = static_cast<std::uint32_t>(seed);
  for (auto& v : state_.s) {
    v = s;
    s = s * 1812433253u + 1u;
  }
}

std::uint32_t Random::next() {
  std::uint32_t t = state_.s[0] ^ (state_.s[0] << 11);
  state_.s[0] = state_.s[1];
  state_.s[1] = state_.s[2];
  state_.s[2] = state_.s[3];
  state_.s[3] = state_.s[3] ^ (state_.s[3] >> 19) ^ t ^ (t >> 8);
  return state_.s[3];
}

int Random::range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // The span can exceed 2^31 (a full 32-bit signed range) but never 2^32 - 1,
  // so it is exact as an unsigned 32-bit value (and that division is cheap).
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  const std::int64_t r = next() % span;
  return static_cast<int>(minInclusive + r);
}

float Random::value() { return static_cast<float>(next() & 0x7FFFFFu) / 8388607.0f; }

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

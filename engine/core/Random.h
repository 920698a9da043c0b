#pragma once
// The engine's pseudo-random generator: xorshift128 (Marsaglia, 2003).
//
//   seeding:  s0 = seed, s1 = s0 * 1812433253 + 1, s2 = s1 * 1812433253 + 1,
//             s3 = s2 * 1812433253 + 1 (32-bit wrap-around)
//   next():   t = s0 ^ (s0 << 11); s0 = s1; s1 = s2; s2 = s3;
//             s3 = s3 ^ (s3 >> 19) ^ t ^ (t >> 8); returns s3
//   range(int a, int b)     a + next() % (b - a), in [a, b) (b excluded);
//                           a itself when b <= a
//   value()                 (next() & 0x7FFFFF) / 8388607, in [0, 1], both included
//   range(float a, float b) (1 - v) * a + v * b with v = value(), clamped to the
//                           bounds against rounding: [a, b], both included
//   insideUnitCircle()      angle = 2 pi value(), radius = sqrt(value()), two draws
//
// The global generator (`random()`) is the one the game seeds and draws from;
// private generators are separate objects of the same class.
#include <algorithm>
#include <cstdint>

#include "engine/math/Vec.h"

namespace eng {

class Random {
 public:
  constexpr explicit Random(std::int32_t seed = 0) { setSeed(seed); }

  constexpr void setSeed(std::int32_t seed) {
    std::uint32_t s = static_cast<std::uint32_t>(seed);
    for (auto& v : state_.s) {
      v = s;
      s = s * 1812433253u + 1u;
    }
  }
  // Defined here: the generator and the layouts draw millions of times.
  std::uint32_t next() {
    const std::uint32_t t = state_.s[0] ^ (state_.s[0] << 11);
    state_.s[0] = state_.s[1];
    state_.s[1] = state_.s[2];
    state_.s[2] = state_.s[3];
    state_.s[3] = state_.s[3] ^ (state_.s[3] >> 19) ^ t ^ (t >> 8);
    return state_.s[3];
  }
  int range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The span can exceed 2^31 (a full 32-bit signed range) but never 2^32 - 1,
    // so it is exact as an unsigned 32-bit value (and that division is cheap).
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    const std::int64_t r = next() % span;
    return static_cast<int>(minInclusive + r);
  }
  // In the header: spawning draws nine in a row, and inlined they keep the
  // state in registers.
  float range(float minInclusive, float maxInclusive) {
    const float v = value();
    const float r = (1.0f - v) * minInclusive + v * maxInclusive;
    // The two rounded products can land one step outside the bounds (5..5
    // gave 5.0000005); keep the result inside them.
    const float lo = std::min(minInclusive, maxInclusive), hi = std::max(minInclusive, maxInclusive);
    return std::clamp(r, lo, hi);
  }
  float value() { return static_cast<float>(next() & 0x7FFFFFu) / 8388607.0f; }
  Vec2 insideUnitCircle();

  struct State {
    std::uint32_t s[4];
    bool operator==(const State&) const = default;
  };
  State state() const { return state_; }
  void setState(const State& s) { state_ = s; }

 private:
  State state_{};
};

// The one global generator of the calling thread (each thread has its own).
// Inline, and made at compile time so that no first-use test guards it: the
// drawing pass draws for nearly every spawn, and a call for the generator
// cost as much as the draw.
inline Random& random() {
  thread_local constinit Random global(0);
  return global;
}

}  // namespace eng

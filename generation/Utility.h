#pragma once
// Random helpers shared by the layout builder and the drawing pass: a seeded
// in-place shuffle, a weighted pick, and a weighted pick that can continue
// after the previous one.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace Utility {

// State of the continuing pick, shared by every caller of a thread for the whole run.
struct CumulativePickState {
  float prevValue = 0;  // scaled target of the last successful pick
  int prevIndex = 0;    // one past the last pick; the next continuing pick starts here
  float prevSum = 0;    // running weight sum at the last pick
};
// Inline, made at compile time so that no first-use test guards it: the
// drawing pass picks with it for nearly every spawn.
inline CumulativePickState& cumulativeState() {
  // Shared by every caller of a thread (levels generated on other threads
  // pick on their own).
  thread_local constinit CumulativePickState state;
  return state;
}

// Throws std::invalid_argument "<pick> needs at least one weight".
[[noreturn, gnu::cold]] void RefuseNoWeights(const char* pick);

// x % d for 1 <= d <= kShuffleSpans, exact for every 32-bit x: the fraction
// x / d kept in 64 bits (x times the rounded-up 2^64 / d), times d, has the
// remainder as its whole part.
inline constexpr std::uint32_t kShuffleSpans = 256;
struct Reciprocals {
  std::uint64_t of[kShuffleSpans + 1] = {};
  constexpr Reciprocals() {
    for (std::uint32_t d = 1; d <= kShuffleSpans; ++d) of[d] = ~std::uint64_t(0) / d + 1;
  }
};
inline constexpr Reciprocals kReciprocals{};
inline std::uint32_t remainder(std::uint32_t x, std::uint32_t d) {
  const std::uint64_t fraction = kReciprocals.of[d] * x;
  return static_cast<std::uint32_t>((static_cast<unsigned __int128>(fraction) * d) >> 64);
}

// Step i of ShuffleArray over array[0, n): swaps i with a draw in [i, n).
// After steps 0 .. i, array[0 .. i] hold their final values.
template <class T>
void ShuffleStep(T* array, int i, int n, eng::Random& rng) {
  // rng.range(i, n), the remainder by a multiplication where the span has
  // one in the table: a division each swap waits for would take most of
  // the shuffle's time.
  const auto span = static_cast<std::uint32_t>(n - i);
  const int r = span <= kShuffleSpans ? i + static_cast<int>(remainder(rng.next(), span)) : rng.range(i, n);
  std::swap(array[r], array[i]);
}

// Shuffles in place with a private generator seeded with `seed`; the global
// generator is not touched. For i = 0 .. n-2 swaps i with a draw in [i, n).
template <class T>
std::vector<T>& ShuffleArray(std::vector<T>& array, int seed) {
  eng::Random rng(seed);
  const int n = static_cast<int>(array.size());
  for (int i = 0; i + 1 < n; ++i) ShuffleStep(array.data(), i, n, rng);
  return array;
}

// Weighted pick of one index; one draw from the global generator. Weights
// must not be empty; all-zero weights give 0.
int RandomChance(const std::vector<float>& weights);

int RandomChanceCumulativeWithValue(const std::vector<float>& weights, bool usePrevValue, float v);
// Weighted pick continuing after the previous pick when usePrevValue is set;
// one draw from the global generator; -1 when nothing is picked.
inline int RandomChanceCumulative(const std::vector<float>& weights, bool usePrevValue) {
  if (weights.empty()) RefuseNoWeights("RandomChanceCumulative");
  // The value is drawn before anything else, also when the result will be -1.
  return RandomChanceCumulativeWithValue(weights, usePrevValue, eng::random().value());
}

// The two picks with the random value v in [0, 1] given instead of drawn.
int RandomChanceWithValue(const std::vector<float>& weights, float v);

// The sum a pick weighs against: the weights added in order, from 0.
inline float WeightTotal(const std::vector<float>& weights) {
  float total = 0;
  for (float w : weights) total += w;
  return total;
}
// RandomChanceWithValue for non-empty weights whose WeightTotal is `total`,
// for callers that pick from the same weights many times.
inline int RandomChanceWithTotal(const std::vector<float>& weights, float total, float v) {
  const int n = static_cast<int>(weights.size());
  const float target = total * v * 0.9999f;
  float running = weights[0];
  for (int i = 0; i < n; ++i) {
    if (target < running) return i;
    if (i < n - 1) running += weights[static_cast<std::size_t>(i) + 1];
  }
  return 0;
}
// Inline beside the pick above, as the drawing pass makes it for nearly
// every spawn.
inline int RandomChanceCumulativeWithValue(const std::vector<float>& weights, bool usePrevValue, float v) {
  if (weights.empty()) RefuseNoWeights("RandomChanceCumulative");
  CumulativePickState& s = cumulativeState();
  const int n = static_cast<int>(weights.size());
  const float total = WeightTotal(weights);
  if (!usePrevValue) {
    s.prevValue = 0;
    s.prevIndex = 0;
    s.prevSum = weights[0];
  }
  if (s.prevIndex >= n) return -1;
  float target = total * v * 0.9999f;
  float running = s.prevSum;
  for (int i = s.prevIndex; i < n; ++i) {
    if (target + s.prevValue < running) {
      s.prevValue = target;
      s.prevIndex = i + 1;
      s.prevSum = running;
      return i;
    }
    if (i < n - 1) running += weights[static_cast<std::size_t>(i) + 1];
  }
  return -1;
}

}  // namespace Utility

#pragma once
// Random helpers shared by the layout builder and the drawing pass: a seeded
// in-place shuffle, a weighted pick, and a weighted pick that can continue
// after the previous one.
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
CumulativePickState& cumulativeState();

// Shuffles in place with a private generator seeded with `seed`; the global
// generator is not touched. For i = 0 .. n-2 swaps i with a draw in [i, n).
template <class T>
std::vector<T>& ShuffleArray(std::vector<T>& array, int seed) {
  eng::Random rng(seed);
  const int n = static_cast<int>(array.size());
  for (int i = 0; i + 1 < n; ++i) {
    int r = rng.range(i, n);
    std::swap(array[static_cast<std::size_t>(r)], array[static_cast<std::size_t>(i)]);
  }
  return array;
}

// Weighted pick of one index; one draw from the global generator. Weights
// must not be empty; all-zero weights give 0.
int RandomChance(const std::vector<float>& weights);

// Weighted pick continuing after the previous pick when usePrevValue is set;
// one draw from the global generator; -1 when nothing is picked.
int RandomChanceCumulative(const std::vector<float>& weights, bool usePrevValue);

// The two picks with the random value v in [0, 1] given instead of drawn.
int RandomChanceWithValue(const std::vector<float>& weights, float v);
int RandomChanceCumulativeWithValue(const std::vector<float>& weights, bool usePrevValue, float v);

}  // namespace Utility

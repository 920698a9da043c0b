#include "generation/Utility.h"

#include <stdexcept>

namespace Utility {

CumulativePickState& cumulativeState() {
  // Shared by every caller of a thread (levels generated on other threads
  // pick on their own).
  thread_local CumulativePickState state;
  return state;
}

int RandomChance(const std::vector<float>& weights) {
  if (weights.empty()) throw std::invalid_argument("RandomChance needs at least one weight");
  return RandomChanceWithValue(weights, eng::random().value());
}

float WeightTotal(const std::vector<float>& weights) {
  float total = 0;
  for (float w : weights) total += w;
  return total;
}

int RandomChanceWithValue(const std::vector<float>& weights, float v) {
  if (weights.empty()) throw std::invalid_argument("RandomChance needs at least one weight");
  return RandomChanceWithTotal(weights, WeightTotal(weights), v);
}

int RandomChanceCumulative(const std::vector<float>& weights, bool usePrevValue) {
  if (weights.empty()) throw std::invalid_argument("RandomChanceCumulative needs at least one weight");
  // The value is drawn before anything else, also when the result will be -1.
  return RandomChanceCumulativeWithValue(weights, usePrevValue, eng::random().value());
}

int RandomChanceCumulativeWithValue(const std::vector<float>& weights, bool usePrevValue, float v) {
  if (weights.empty()) throw std::invalid_argument("RandomChanceCumulative needs at least one weight");
  auto& s = cumulativeState();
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

#include "dressing/PickThresholds.h"

#include <cmath>

namespace dressing {
namespace {

// The pick's target for the draw's bits x, by the same steps as
// eng::Random::value and Utility::RandomChanceWithTotal.
float targetOf(float total, std::uint32_t x) {
  const float v = static_cast<float>(x) / 8388607.0f;
  return total * v * 0.9999f;
}

// The first x in [0, 2^23] whose target is not below `running`. The search
// starts from an estimate (the boundary is usually within a step of it),
// widens by doubling steps until it has the boundary between two draws, and
// halves from there; the target's growth with x makes every answer exact,
// whatever the estimate.
std::uint32_t firstNotBelow(float total, float running) {
  const auto below = [&](std::uint32_t x) { return targetOf(total, x) < running; };
  constexpr std::uint32_t kEnd = kValueBits + 1;
  std::uint32_t lo = 0, hi = kEnd;  // below for every x < lo, for no x >= hi
  const double guess = static_cast<double>(running) / (static_cast<double>(total) * 0.9999) * 8388607.0;
  if (guess >= 0 && guess < kEnd) {
    const auto g = static_cast<std::uint32_t>(guess);
    if (below(g)) {
      lo = g + 1;
      for (std::uint32_t step = 1; g + step < hi; step *= 2) {
        if (!below(g + step)) {
          hi = g + step;
          break;
        }
        lo = g + step + 1;
      }
    } else {
      hi = g;
      for (std::uint32_t step = 1; step <= g; step *= 2) {
        if (below(g - step)) {
          lo = g - step + 1;
          break;
        }
        hi = g - step;
      }
    }
  }
  while (lo < hi) {
    const std::uint32_t mid = lo + (hi - lo) / 2;
    if (below(mid))
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo;
}

}  // namespace

bool pickThresholds(const std::vector<float>& weights, float total, std::vector<std::uint32_t>& out) {
  out.clear();
  if (!(std::isfinite(total) && total >= 0)) return false;
  // The running sums as the float pick makes them.
  float running = weights.empty() ? 0.0f : weights[0];
  for (std::size_t i = 0; i < weights.size(); ++i) {
    out.push_back(firstNotBelow(total, running));
    if (i + 1 < weights.size()) running += weights[i + 1];
  }
  return true;
}

}  // namespace dressing

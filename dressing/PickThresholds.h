#pragma once
// The single weighted pick of the drawing pass, told from the raw draw by
// integer compares. Utility::RandomChanceWithTotal takes the random value
// v = x / 8388607 (x being the draw's low 23 bits, as eng::Random::value
// makes it) and picks the first candidate whose running sum of weights is
// above total * v * 0.9999. With a finite total of at least zero that target
// never falls as x grows, so each running sum is above it for exactly the
// draws below some count T, and the pick is the first candidate with x < T:
// the same candidate, without the division and the two products that sat
// between the draw and the spawn.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace dressing {

// The bits of a draw that eng::Random::value keeps.
constexpr std::uint32_t kValueBits = 0x7FFFFFu;

// The count T of each running sum of `weights`, whose Utility::WeightTotal
// is `total`, into `out`; false (and `out` empty) when the total is not a
// finite number of at least zero.
bool pickThresholds(const std::vector<float>& weights, float total, std::vector<std::uint32_t>& out);

// The candidate for the draw's bits x: the first with x below its count,
// else the first, as Utility::RandomChanceWithTotal answers.
inline std::size_t pickByThreshold(const std::vector<std::uint32_t>& thresholds, std::uint32_t x) {
  const std::size_t n = thresholds.size();
  for (std::size_t i = 0; i < n; ++i)
    if (x < thresholds[i]) return i;
  return 0;
}

}  // namespace dressing

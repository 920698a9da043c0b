/*
 * Weighted picks that throw on an empty list, then defer to the header's inline pick.
 */
#include "generation/Utility.h"

#include <stdexcept>
#include <string>

namespace Utility {

void RefuseNoWeights(const char* pick) { throw std::invalid_argument(std::string(pick) + " needs at least one weight"); }

// Checked before the draw, so a refused call does not advance the global generator.
int RandomChance(const std::vector<float>& weights) {
  if (weights.empty()) RefuseNoWeights("RandomChance");
  return RandomChanceWithValue(weights, eng::random().value());
}

int RandomChanceWithValue(const std::vector<float>& weights, float v) {
  if (weights.empty()) RefuseNoWeights("RandomChance");
  return RandomChanceWithTotal(weights, WeightTotal(weights), v);
}

}  // namespace Utility

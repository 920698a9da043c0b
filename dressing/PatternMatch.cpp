// Custom tile patterns: matching a square pattern of 3 x 3 or 5 x 5 cell
// values around a cell in up to four quarter turns, with an optional
// negating pattern (the rules are in PatternMatcher.h), and clearing the
// custom-type grid.
#include <bit>
#include <cstddef>
#include <cstdint>

#include "dressing/PatternMatcher.h"

#include "dressing/CellKinds.h"
#include "dressing/QuarterTurn.h"
#include "generation/LevelManager.h"

namespace dressing {
namespace {

// The pattern's cells for every turn to try: turn t is the pattern turned
// t quarter turns.
template <int D>
std::array<std::array<std::int32_t, 25>, 4> turned(const std::array<std::int32_t, 25>& first, int tries) {
  constexpr std::size_t n = static_cast<std::size_t>(D * D);
  std::array<std::array<std::int32_t, 25>, 4> out{};
  std::array<std::int32_t, n> cells{};
  for (std::size_t i = 0; i < n; ++i) cells[i] = first[i];
  for (int t = 0; t < tries; ++t) {
    if (t > 0) quarterTurn<D>(cells);
    for (std::size_t i = 0; i < n; ++i) out[static_cast<std::size_t>(t)][i] = cells[i];
  }
  return out;
}

}  // namespace

bool PatternMatcher::prepare(const std::vector<std::int32_t>& testPattern,
                             const std::vector<std::int32_t>* negatingPattern, bool checkRotated) {
  side_ = testPattern.size() == 9 ? 3 : testPattern.size() == 25 ? 5 : 0;
  turns_ = {};
  if (side_ == 0) return false;
  const std::size_t n = testPattern.size();
  tries_ = checkRotated ? 4 : 1;
  std::array<std::int32_t, 25> test{}, negation{};
  for (std::size_t i = 0; i < n; ++i) test[i] = testPattern[i];
  if (negatingPattern)
    for (std::size_t i = 0; i < n && i < negatingPattern->size(); ++i) negation[i] = (*negatingPattern)[i];
  const auto tests = side_ == 3 ? turned<3>(test, tries_) : turned<5>(test, tries_);
  const auto negations = side_ == 3 ? turned<3>(negation, tries_) : turned<5>(negation, tries_);

  const std::size_t centre = n / 2;
  centreTest_ = test[centre];
  centreNegation_ = negation[centre];
  for (int t = 0; t < tries_; ++t) {
    Turn& turn = turns_[static_cast<std::size_t>(t)];
    const auto& tv = tests[static_cast<std::size_t>(t)];
    const auto& nv = negations[static_cast<std::size_t>(t)];
    const auto take = [&](std::size_t i) {
      const auto dx = static_cast<std::int8_t>(static_cast<int>(i) % side_ - side_ / 2);
      const auto dy = static_cast<std::int8_t>(static_cast<int>(i) / side_ - side_ / 2);
      const auto index = static_cast<std::uint8_t>(i);
      if (tv[i] == 0) turn.impossible = true;
      if (tv[i] > 0) turn.test[static_cast<std::size_t>(turn.testCount++)] = {index, dx, dy, false, tv[i]};
      if (nv[i] != 0) turn.negation[static_cast<std::size_t>(turn.negationCount++)] = {index, dx, dy, true, nv[i]};
    };
    take(centre);
    for (std::size_t i = 0; i < n; ++i)
      if (i != centre) take(i);
  }
  return true;
}

template <class KindsOf>
PatternMatcher::Turns PatternMatcher::matchWith(KindsOf&& kindsOf, bool spawnRotated) const {
  Turns out;
  for (int i = 0; i < tries_; ++i) {
    const Turn& turn = turns_[static_cast<std::size_t>(i)];
    // A turn needs both: every test cell passes and no negating cell hits.
    // The order of looking does not change the answer.
    bool ok = !turn.impossible;
    for (int c = 0; c < turn.testCount && ok; ++c) {
      const Cell& cell = turn.test[static_cast<std::size_t>(c)];
      ok = passes(cell.value, kindsOf(cell));
    }
    for (int c = 0; c < turn.negationCount && ok; ++c) {
      const Cell& cell = turn.negation[static_cast<std::size_t>(c)];
      ok = !hits(cell.value, kindsOf(cell));
    }
    if (!ok) continue;
    out.angles[static_cast<std::size_t>(out.count++)] = -90 * i;
    if (!spawnRotated) break;
  }
  return out;
}

PatternMatcher::Turns PatternMatcher::match(const LevelManager& lm, int x, int y, bool spawnRotated) const {
  if (side_ == 0) return {};
  // A cell's layers are read when a pattern cell first needs them: most
  // cells fail on an early pattern cell, so most are never read.
  std::array<std::uint32_t, 25> kinds;
  std::uint32_t read = 0;  // bit c: kinds[c] holds the layers of pattern cell c
  const auto kindsAt = [&](const Cell& cell) {
    if (!(read >> cell.index & 1u)) {
      const int cx = x + cell.dx, cy = y + cell.dy;
      std::uint32_t k = 1u;  // outside the grid: Empty in all layers
      if (lm.levelGrid.inside(cx, cy))
        k = kindBit(lm.levelGrid(cx, cy)) | kindBit(lm.levelAddonGrid(cx, cy)) |
            kindBit(lm.levelCustomTypeGrid(cx, cy));
      kinds[cell.index] = k;
      read |= 1u << cell.index;
    }
    return kinds[cell.index];
  };
  const Cell centre{static_cast<std::uint8_t>(side_ * side_ / 2), 0, 0, false, 0};
  if (centreFails(kindsAt(centre))) return {};
  return matchWith(kindsAt, spawnRotated);
}

void PatternMatcher::use(const CellKinds& kinds) {
  // The custom-type layer decides a value naming a kind it can hold, 1
  // (every layer Empty) among them, as it can always hold Empty; any other
  // value is decided by the level and add-on layers alone.
  const std::uint32_t custom = kinds.customKinds();
  const auto decidedByCustom = [custom](std::int32_t v) { return (static_cast<std::uint32_t>(v) & custom) != 0; };
  for (Turn& turn : turns_) {
    turn.decidedCount = 0;
    for (int pass = 0; pass < 2; ++pass) {
      const bool negating = pass == 1;
      const std::array<Cell, 25>& cells = negating ? turn.negation : turn.test;
      const int count = negating ? turn.negationCount : turn.testCount;
      for (int c = 0; c < count; ++c) {
        const Cell& cell = cells[static_cast<std::size_t>(c)];
        if (decidedByCustom(cell.value)) turn.decided[static_cast<std::size_t>(turn.decidedCount++)] = cell;
      }
    }
  }
}

PatternMatcher::Turns PatternMatcher::matchPossible(const CellKinds& kinds, int x, int y, unsigned possible,
                                                    bool spawnRotated) const {
  Turns out;
  for (unsigned left = possible; left; left &= left - 1) {
    const int i = std::countr_zero(left);
    const Turn& turn = turns_[static_cast<std::size_t>(i)];
    bool ok = true;
    for (int c = 0; c < turn.decidedCount && ok; ++c) {
      const Cell& cell = turn.decided[static_cast<std::size_t>(c)];
      const std::uint32_t k = kinds.at(x + cell.dx, y + cell.dy);
      ok = cell.negating ? !hits(cell.value, k) : passes(cell.value, k);
    }
    if (!ok) continue;
    out.angles[static_cast<std::size_t>(out.count++)] = -90 * i;
    if (!spawnRotated) break;
  }
  return out;
}

}  // namespace dressing

void LevelManager::ClearCustomTileTypeArray() {
  levelCustomTypeGrid.fill(TileType::Empty);
}

std::vector<int> LevelManager::PatternMatch(const std::vector<std::int32_t>& testPattern,
                                            const std::vector<std::int32_t>* negatingPattern, std::int32_t x,
                                            std::int32_t y, bool checkRotated, bool spawnRotated) const {
  dressing::PatternMatcher matcher;
  if (!matcher.prepare(testPattern, negatingPattern, checkRotated)) return {};
  const dressing::PatternMatcher::Turns turns = matcher.match(*this, x, y, spawnRotated);
  return std::vector<int>(turns.begin(), turns.end());
}

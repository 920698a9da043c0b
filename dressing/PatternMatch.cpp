// Custom tile patterns: a square pattern of 3 x 3 or 5 x 5 cell values
// around a cell, tried in up to four quarter turns, with an optional
// negating pattern of the same size.
//
// A cell value is a set of cell kinds (bit t for the TileType value t), and
// every tested cell has three layers: its kinds in the level, add-on and
// custom-type grids (all Empty outside the grid). In a test pattern a value
// below 0 accepts any cell, 0 none, exactly 1 only a cell empty in all three
// layers, and any other value a cell of which one layer's kind is in the
// set. In a negating pattern 0 never hits, 1 hits a cell empty in all
// layers, and any other value (-1 included) hits when one layer's kind is in
// the set.
#include <array>
#include <cstddef>
#include <cstdint>

#include "dressing/QuarterTurn.h"
#include "generation/LevelManager.h"

namespace {

// The kinds of one cell's three layers as a set. It is exactly 1 when all
// three layers are Empty.
std::uint32_t kindBit(TileType t) {
  const auto v = static_cast<std::uint32_t>(t);
  return v < 32 ? (1u << v) : 0u;
}

bool passes(std::int32_t v, std::uint32_t kinds) {
  if (v < 0) return true;
  if (v == 0) return false;
  if (v == 1) return kinds == 1u;
  return (kinds & static_cast<std::uint32_t>(v)) != 0;
}

bool hits(std::int32_t v, std::uint32_t kinds) {
  if (v == 0) return false;
  if (v == 1) return kinds == 1u;
  return (kinds & static_cast<std::uint32_t>(v)) != 0;
}

template <int D>
std::vector<int> matchPattern(const LevelManager& lm, const std::vector<std::int32_t>& testPattern,
                              const std::vector<std::int32_t>* negatingPattern, int x, int y, bool checkRotated,
                              bool spawnRotated) {
  constexpr std::size_t kCells = static_cast<std::size_t>(D * D);
  constexpr int h = D / 2;
  // Working copies: the theme's arrays are never changed. Cells missing from
  // a negating pattern shorter than the test pattern never hit.
  std::array<std::int32_t, kCells> test{};
  std::array<std::int32_t, kCells> negating{};
  for (std::size_t i = 0; i < kCells; ++i) test[i] = testPattern[i];
  if (negatingPattern)
    for (std::size_t i = 0; i < kCells && i < negatingPattern->size(); ++i) negating[i] = (*negatingPattern)[i];

  std::array<std::uint32_t, kCells> kinds{};
  for (int dy = -h; dy <= h; ++dy)
    for (int dx = -h; dx <= h; ++dx) {
      const int cx = x + dx, cy = y + dy;
      std::uint32_t k = 1u;  // outside the grid: Empty in all layers
      if (lm.levelGrid.inside(cx, cy))
        k = kindBit(lm.levelGrid(cx, cy)) | kindBit(lm.levelAddonGrid(cx, cy)) | kindBit(lm.levelCustomTypeGrid(cx, cy));
      kinds[static_cast<std::size_t>((dy + h) * D + (dx + h))] = k;
    }

  std::vector<int> turns;
  const int tries = checkRotated ? 4 : 1;
  for (int i = 0; i < tries; ++i) {
    bool ok = true;
    if (negatingPattern)
      for (std::size_t c = 0; c < kCells && ok; ++c) ok = !hits(negating[c], kinds[c]);
    for (std::size_t c = 0; c < kCells && ok; ++c) ok = passes(test[c], kinds[c]);
    if (ok) {
      turns.push_back(-90 * i);
      if (!spawnRotated) return turns;
    }
    if (i + 1 < tries) {
      dressing::quarterTurn<D>(test);
      if (negatingPattern) dressing::quarterTurn<D>(negating);
    }
  }
  return turns;
}

}  // namespace

void LevelManager::ClearCustomTileTypeArray() { levelCustomTypeGrid.fill(TileType::Empty); }

std::vector<int> LevelManager::PatternMatch(const std::vector<std::int32_t>& testPattern,
                                            const std::vector<std::int32_t>* negatingPattern, std::int32_t x,
                                            std::int32_t y, bool checkRotated, bool spawnRotated) const {
  // Only 3 x 3 and 5 x 5 patterns can be matched; any other never matches.
  if (testPattern.size() == 9) return matchPattern<3>(*this, testPattern, negatingPattern, x, y, checkRotated, spawnRotated);
  if (testPattern.size() == 25)
    return matchPattern<5>(*this, testPattern, negatingPattern, x, y, checkRotated, spawnRotated);
  return {};
}

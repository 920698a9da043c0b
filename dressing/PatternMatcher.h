#pragma once
// A custom tile pattern made ready for matching at many cells: its test and
// negating patterns turned once for every quarter turn to try, instead of
// once per cell.
//
// A cell value is a set of cell kinds (bit t for the TileType value t), and
// every tested cell has three layers: its kinds in the level, add-on and
// custom-type grids (all Empty outside the grid). In a test pattern a value
// below 0 accepts any cell, 0 none, exactly 1 only a cell empty in all three
// layers, and any other value a cell of which one layer's kind is in the
// set. In a negating pattern 0 never hits, 1 hits a cell empty in all
// layers, and any other value (-1 included) hits when one layer's kind is in
// the set. A turn matches when no negating cell hits and every test cell
// passes.
#include <array>
#include <cstdint>
#include <vector>

class LevelManager;

namespace dressing {

class PatternMatcher {
 public:
  // Angles of the matching turns, in the order found: 0, -90, -180, -270.
  struct Turns {
    std::array<int, 4> angles{};
    int count = 0;
    const int* begin() const { return angles.data(); }
    const int* end() const { return angles.data() + count; }
    bool empty() const { return count == 0; }
  };

  // Only patterns of 9 or 25 cells can be matched; for any other size this
  // returns false and the matcher never matches. Cells missing from a
  // negating pattern shorter than the test pattern never hit; cells past the
  // test pattern's length are not used.
  bool prepare(const std::vector<std::int32_t>& testPattern, const std::vector<std::int32_t>* negatingPattern,
               bool checkRotated);

  // The turns at which the pattern matches around (x, y): with spawnRotated
  // clear, at most the first one.
  Turns match(const LevelManager& lm, int x, int y, bool spawnRotated) const;

 private:
  // The cells of one turn that can decide it, centre first (it is the same
  // cell in every turn, so later turns find it read already), then in index
  // order: test cells other than wildcards, negating cells other than 0.
  struct Cell {
    std::uint8_t index;  // position in the pattern
    std::int8_t dx, dy;  // offset from the centre cell
    std::int32_t value;
  };
  struct Turn {
    std::array<Cell, 25> test{};
    int testCount = 0;
    bool impossible = false;  // a test cell holds 0, which nothing passes
    std::array<Cell, 25> negation{};
    int negationCount = 0;
  };

  int side_ = 0;   // 3 or 5; 0 before a successful prepare
  int tries_ = 0;  // 1, or 4 with checkRotated
  std::array<Turn, 4> turns_{};
};

}  // namespace dressing

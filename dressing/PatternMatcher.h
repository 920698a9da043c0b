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
#include <cstddef>
#include <cstdint>
#include <vector>

class LevelManager;

namespace dressing {

class CellKinds;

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

  // Matching with `kinds` (CellKinds.h): which cells of each turn the
  // custom-type layer can decide, as it holds at most the kinds of
  // kinds.customKinds().
  void use(const CellKinds& kinds);
  // The cells at which turn t can match while the level and add-on layers
  // stay as `kinds` holds them, whatever the custom-type layer holds
  // meanwhile, for every turn tried (bit y % 64 of word
  // x * candidateWords(ySize) + y / 64, see PatternCandidates.h), and the
  // cells of any turn. For a cell that the custom-type layer cannot decide
  // the answer is exact: a turn whose bit is set matches exactly where its
  // cells that the custom-type layer decides pass.
  using TurnCandidates = std::array<std::vector<std::uint64_t>, 4>;
  void candidates(const CellKinds& kinds, TurnCandidates& turns, std::vector<std::uint64_t>& any) const;
  // The turns at which the pattern matches around (x, y), with spawnRotated
  // clear at most the first, for a cell whose bit is set in the candidates
  // of the turns in `possible` (bit t for turn t) and clear in the others:
  // the layers are read only for the cells the custom-type layer decides.
  Turns matchPossible(const CellKinds& kinds, int x, int y, unsigned possible, bool spawnRotated) const;

  // The centre stays in place under every turn: when its test fails or its
  // negating value hits the set of the centre's layers, no turn can match.
  // Most cells of a level fail here.
  bool centreFails(std::uint32_t kinds) const {
    return centreTest_ == 0 || (centreTest_ > 0 && !passes(centreTest_, kinds)) ||
           (centreNegation_ != 0 && hits(centreNegation_, kinds));
  }

  // Whether a cell whose layers' kinds form the set `kinds` passes the test
  // value v (not below 0), or is hit by the negating value v (not 0).
  static bool passes(std::int32_t v, std::uint32_t kinds) {
    if (v == 1) return kinds == 1u;
    return (kinds & static_cast<std::uint32_t>(v)) != 0;
  }
  static bool hits(std::int32_t v, std::uint32_t kinds) { return v == 0 ? false : passes(v, kinds); }

 private:
  // The cells of one turn that can decide it, centre first (it is the same
  // cell in every turn, so later turns find it read already), then in index
  // order: test cells other than wildcards, negating cells other than 0.
  struct Cell {
    std::uint8_t index;  // position in the pattern
    std::int8_t dx, dy;  // offset from the centre cell
    bool negating = false;  // a cell of the negating pattern
    std::int32_t value;
  };
  struct Turn {
    std::array<Cell, 25> test{};
    int testCount = 0;
    bool impossible = false;  // a test cell holds 0, which nothing passes
    std::array<Cell, 25> negation{};
    int negationCount = 0;
    // The test and negating cells whose answer the custom-type layer can
    // change (see use()), in the order of test and negation.
    std::array<Cell, 50> decided{};
    int decidedCount = 0;
  };

  template <class KindsOf>
  Turns matchWith(KindsOf&& kindsOf, bool spawnRotated) const;

  int side_ = 0;   // 3 or 5; 0 before a successful prepare
  int tries_ = 0;  // 1, or 4 with checkRotated
  std::int32_t centreTest_ = -1;     // below 0: any cell passes
  std::int32_t centreNegation_ = 0;  // 0: none
  std::array<Turn, 4> turns_{};
};

}  // namespace dressing

#pragma once
// The cells of the level grid that are not Empty, as bit sets by column, so
// that the drawing pass tells from a few word operations that a cell's
// neighbours leave a rule nothing to do: an empty cell without floor on a
// diagonal gets no corner pillar; a floor cell with floor all round gets no
// outer wall and no middle pillar. One cell all round the grid counts as
// Empty, as a cell outside the grid is no floor. The level grid does not
// change while the pass runs.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "generation/Grid.h"
#include "generation/TileType.h"

namespace dressing {

class FloorBits {
 public:
  void build(const Grid<TileType>& level);

  // The floor bits of column x (-1 <= x <= xSize) at rows y - 1, y, y + 1
  // (bits 0, 1, 2), for 0 <= y < ySize. Inline: link-time optimisation made
  // a call of it, which cost more than the test.
  [[gnu::always_inline]] unsigned around(int x, int y) const {
    const std::uint64_t* column = bits_.data() + static_cast<std::size_t>(x + 1) * static_cast<std::size_t>(words_);
    const int w = y >> 6, b = y & 63;  // row y - 1 is bit y of the bordered column
    const std::uint64_t v = b == 0 ? column[w] : (column[w] >> b) | (column[w + 1] << (64 - b));
    return static_cast<unsigned>(v & 7u);
  }
  // The floor around (x, y), column by column.
  struct Around {
    unsigned left, centre, right;  // columns x - 1, x, x + 1, as around() gives them
    // Some diagonal neighbour is floor.
    bool floorOnADiagonal() const { return ((left | right) & 5u) != 0; }
    // The four / eight neighbours are all floor.
    bool floorOnFourSides() const { return (centre & 5u) == 5u && (left & right & 2u) != 0; }
    bool floorAllRound() const { return (centre & 5u) == 5u && (left & right) == 7u; }
    // The sides without floor in the order of kSides (x - 1, y - 1, y + 1,
    // x + 1), bit i for side i; a side outside the grid counts among them.
    unsigned sidesWithoutFloor() const {
      return (~left >> 1 & 1u) | (~centre & 1u) << 1 | (~centre >> 2 & 1u) << 2 | (~right >> 1 & 1u) << 3;
    }
  };
  [[gnu::always_inline]] Around aroundCell(int x, int y) const { return {around(x - 1, y), around(x, y), around(x + 1, y)}; }

 private:
  int words_ = 0;  // per bordered column, one more than its bits need
  std::vector<std::uint64_t> bits_;
};

}  // namespace dressing

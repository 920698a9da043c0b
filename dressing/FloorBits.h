#pragma once
// The cells of the level grid that are not Empty, and its hallway cells, as
// bit sets by column, so that the drawing pass tells from a few word
// operations, for 64 cells of a column at once, which cells have anything to
// do and which rules their neighbours leave nothing to do: an empty cell
// gets no corner pillar at a corner without floor diagonally, or whose two
// side cells are neither both floor nor both Empty or hallway; a floor cell
// with floor all round gets no outer wall and no middle pillar. One cell all
// round the grid counts as Empty, as a cell outside the grid is no floor.
// The level grid does not change while the pass runs.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "dressing/ColumnWords.h"
#include "generation/Grid.h"
#include "generation/TileType.h"

namespace dressing {

class FloorBits {
 public:
  void build(const Grid<TileType>& level);

  // The floor around the cells 64 w .. 64 w + 63 of one column: bit i for
  // the cell 64 w + i (bits past the column's last cell tell nothing).
  struct Block {
    std::uint64_t floor;             // the cell itself is floor
    // Some corner of the cell has floor diagonally, and its two side cells
    // are both floor (an inner corner) or both Empty or hallway (an outer
    // one): the corners where an empty cell's corner pillar rules can place
    // a pillar.
    std::uint64_t cornerRules;
    std::uint64_t floorOnFourSides;  // the four neighbours are
    std::uint64_t floorAllRound;     // the eight neighbours are
    std::uint64_t sideFloor[4];      // the neighbour on side kSides[s] (x - 1, y - 1, y + 1, x + 1) is

    // The sides of cell i without floor, bit s for side kSides[s]; a side
    // outside the grid counts among them.
    unsigned sidesWithoutFloor(int i) const {
      unsigned sides = 0;
      for (unsigned s = 0; s < 4; ++s) sides |= static_cast<unsigned>(~sideFloor[s] >> i & 1u) << s;
      return sides;
    }
  };
  // For column x (0 <= x < xSize) and 64 w < ySize. Inline: link-time
  // optimisation made a call of its like, which cost more than the words.
  [[gnu::always_inline]] Block block(int x, int w) const {
    const int r = 64 * w;  // row r + 1 of a bordered column is the cell r
    const std::uint64_t* left = column(x - 1);
    const std::uint64_t* centre = column(x);
    const std::uint64_t* right = column(x + 1);
    const std::uint64_t lBelow = bitsFrom(left, r), lAt = bitsFrom(left, r + 1), lAbove = bitsFrom(left, r + 2);
    const std::uint64_t cBelow = bitsFrom(centre, r), cAt = bitsFrom(centre, r + 1), cAbove = bitsFrom(centre, r + 2);
    const std::uint64_t rBelow = bitsFrom(right, r), rAt = bitsFrom(right, r + 1), rAbove = bitsFrom(right, r + 2);
    const std::uint64_t four = cBelow & cAbove & lAt & rAt;
    // A side cell fit for an outer corner: Empty or hallway.
    const std::uint64_t* hall = hallway(x);
    const std::uint64_t lOpen = ~lAt | bitsFrom(hall - words_, r + 1), rOpen = ~rAt | bitsFrom(hall + words_, r + 1);
    const std::uint64_t bOpen = ~cBelow | bitsFrom(hall, r), aOpen = ~cAbove | bitsFrom(hall, r + 2);
    // The corners towards (x - 1, y - 1), (x - 1, y + 1), (x + 1, y - 1), (x + 1, y + 1).
    const std::uint64_t corners = (lBelow & ((lAt & cBelow) | (lOpen & bOpen))) |
                                  (lAbove & ((lAt & cAbove) | (lOpen & aOpen))) |
                                  (rBelow & ((rAt & cBelow) | (rOpen & bOpen))) |
                                  (rAbove & ((rAt & cAbove) | (rOpen & aOpen)));
    return {cAt,
            corners,
            four,
            four & lBelow & lAbove & rBelow & rAbove,
            {lAt, cBelow, cAbove, rAt}};
  }

 private:
  // The bordered column x, -1 <= x <= xSize, of the floor and of the
  // hallway cells.
  const std::uint64_t* column(int x) const {
    return bits_.data() + static_cast<std::size_t>(x + 1) * static_cast<std::size_t>(words_);
  }
  const std::uint64_t* hallway(int x) const {
    return hallway_.data() + static_cast<std::size_t>(x + 1) * static_cast<std::size_t>(words_);
  }
  int words_ = 0;  // per bordered column, one more than its bits need
  std::vector<std::uint64_t> bits_, hallway_;
};

}  // namespace dressing

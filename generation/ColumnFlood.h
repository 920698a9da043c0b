#pragma once
// Which of a list of cells a start cell reaches over the passable cells of
// a level grid (steps along x and y; Empty, Wall and PermanentObstacle
// block), without distances: a flood over whole columns, a column's cells
// as the bits of words, that fills every vertical run of passable cells it
// touches at once with word arithmetic.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "generation/Coord.h"
#include "generation/Grid.h"
#include "generation/KindBits.h"
#include "generation/TileType.h"

namespace generation {

// The kinds a step cannot enter.
inline constexpr KindSet kBlockingKinds = kinds({TileType::Empty, TileType::PermanentObstacle, TileType::Wall});

// The open cells of every column of `level` (columns of at most 64 cells)
// as bits: column x at out[x]. `blocking` is scratch.
void openColumnWords(const Grid<TileType>& level, std::vector<std::uint64_t>& blocking, std::uint64_t* out);

class ColumnFlood {
 public:
  // The index of the first of `targets` (in their order) that `start`
  // reaches, or -1 when it reaches none. `start` lies inside the grid; a
  // target outside it is never reached. The flood stops as soon as the
  // first target is reached; a later one is only taken once the start's
  // whole region is known not to hold the ones before it.
  int firstReached(const Grid<TileType>& level, Coord start, std::span<const Coord> targets);

 private:
  // Column x's words lie at (x + 1) * words_: one empty column on each side
  // lets a column read its neighbours without a test at the grid's edges.
  int xs_ = 0, ys_ = 0, words_ = 1;
  std::vector<std::uint64_t> passable_, reached_;
  std::vector<std::uint64_t> pending_;  // a bit per column still to be grown
  std::vector<std::uint64_t> blocking_;  // scratch of openColumnWords
  void setUp(const Grid<TileType>& level, Coord start);
  template <bool kOneWord>
  int flood(Coord start, std::span<const Coord> targets);
  bool holds(Coord c) const {
    return (reached_[static_cast<std::size_t>(c.x + 1) * words_ + static_cast<std::size_t>(c.y >> 6)] >> (c.y & 63)) & 1;
  }
};

}  // namespace generation

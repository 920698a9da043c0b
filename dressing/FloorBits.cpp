/*
 * Turns the level grid into two bit sets with a clear border, testing up to 64 cells of a column
 * per step; block() then reads both with one shared word count per column.
 */
#include "dressing/FloorBits.h"

#include <algorithm>

#include "generation/KindBits.h"

namespace dressing {

void FloorBits::build(const Grid<TileType>& level) {
  const int xs = level.xSize(), ys = level.ySize();
  // For ys = 64 the 66 bordered rows need 2 words, so 3 are kept: bitsFrom may read one word
  // further.
  words_ = (ys + 2 + 63) / 64 + 1;
  bits_.assign(static_cast<std::size_t>(xs + 2) * static_cast<std::size_t>(words_), 0);
  hallway_.assign(bits_.size(), 0);
  const TileType* cells = level.data();
  const std::size_t total = static_cast<std::size_t>(xs) * static_cast<std::size_t>(ys);
  // Row y + 1 of a bordered column is the cell y: the cells' bits go in one
  // row up, the top bit of a word carried into the next.
  constexpr generation::KindSet kEmpty = generation::kinds({TileType::Empty});
  constexpr generation::KindSet kHallway = generation::kinds({TileType::Hallway});
  for (int x = 0; x < xs; ++x) {
    const std::size_t to = static_cast<std::size_t>(x + 1) * static_cast<std::size_t>(words_);
    std::uint64_t* column = bits_.data() + to;
    std::uint64_t* hall = hallway_.data() + to;
    const std::size_t from = static_cast<std::size_t>(x) * static_cast<std::size_t>(ys);
    for (int w = 0; 64 * w < ys; ++w) {
      const int n = std::min(64, ys - 64 * w);
      const std::size_t at = from + static_cast<std::size_t>(64 * w);
      // Shifting by 64 would be undefined, so a full block gets its mask separately.
      const std::uint64_t rows = n == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1;
      const int readable = static_cast<int>(std::min<std::size_t>(total - at, 64));
      // The complement also sets bits past row n; unmasked, they would turn the border into floor.
      const std::uint64_t floor = ~generation::kindBits<kEmpty>(cells + at, n, readable) & rows;
      const std::uint64_t hallway = generation::kindBits<kHallway>(cells + at, n, readable);
      column[w] |= floor << 1;
      // Cell 63 lands in bit 0 of word 1; the next block must OR its bits in to keep it.
      column[w + 1] |= floor >> 63;
      hall[w] |= hallway << 1;
      hall[w + 1] |= hallway >> 63;
    }
  }
}

}  // namespace dressing

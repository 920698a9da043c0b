#include "dressing/FloorBits.h"

#include <algorithm>

namespace dressing {

void FloorBits::build(const Grid<TileType>& level) {
  const int xs = level.xSize(), ys = level.ySize();
  words_ = (ys + 2 + 63) / 64 + 1;
  bits_.assign(static_cast<std::size_t>(xs + 2) * static_cast<std::size_t>(words_), 0);
  const TileType* cells = level.data();
  // Word w of a bordered column holds rows 64 w .. 64 w + 63, row y + 1
  // being the cell y.
  const int rows = ys + 2;
  for (int x = 0; x < xs; ++x) {
    std::uint64_t* column = bits_.data() + static_cast<std::size_t>(x + 1) * static_cast<std::size_t>(words_);
    const TileType* from = cells + static_cast<std::size_t>(x) * static_cast<std::size_t>(ys);
    for (int w = 0; 64 * w < rows; ++w) {
      const int first = std::max(64 * w - 1, 0), end = std::min(64 * w + 63, ys);
      std::uint64_t word = 0;
      for (int y = first; y < end; ++y) word |= std::uint64_t{from[y] != TileType::Empty} << (y + 1 - 64 * w);
      column[w] = word;
    }
  }
}

}  // namespace dressing

/*
 * Turns the level and add-on grids into bit columns, one block of columns for each of 32 kinds, so
 * that a sweep can test many cells at once. build takes a snapshot of those two layers, while at
 * reads all three grids live through the stored manager, which must therefore outlive this object.
 */
#include "dressing/CellKinds.h"

#include "generation/LevelManager.h"

namespace dressing {

void CellKinds::build(const LevelManager& lm, std::uint32_t columnKinds) {
  manager_ = &lm;
  const int xs = lm.levelGrid.xSize(), ys = lm.levelGrid.ySize();
  xSize_ = xs;
  ySize_ = ys;
  const int rows = ys + 2 * kBorder, columns = xs + 2 * kBorder;
  // Rounds up to whole words and adds a spare one: 60 cells plus the border make 64 rows, hence 2
  // words.
  columnWords_ = (rows + 63) / 64 + 1;
  kindWords_ = static_cast<std::size_t>(columns) * static_cast<std::size_t>(columnWords_);
  columns_.assign(32 * kindWords_, 0);

  // The border holds Empty: every row of the side columns, two rows at
  // either end of the others.
  const auto setBit = [](std::uint64_t* column, int r) { column[r >> 6] |= std::uint64_t{1} << (r & 63); };
  // Empty is kind 0, whose block comes first in columns_, so no kind offset is needed; the border
  // is skipped if Empty was not asked for.
  for (int c = 0; c < columns && (columnKinds & 1u); ++c) {
    std::uint64_t* column = columns_.data() + static_cast<std::size_t>(c) * static_cast<std::size_t>(columnWords_);
    if (c < kBorder || c >= xs + kBorder) {
      for (int r = 0; r < rows; ++r) setBit(column, r);
    } else {
      for (int r = 0; r < kBorder; ++r) {
        setBit(column, r);
        setBit(column, ys + kBorder + r);
      }
    }
  }

  // Empty and CustomType are included from the start because clearing and marking can write them
  // after the build.
  std::uint32_t custom = kindBit(TileType::Empty) | kindBit(TileType::CustomType);
  const TileType* level = lm.levelGrid.data();
  const TileType* addon = lm.levelAddonGrid.data();
  const TileType* customLayer = lm.levelCustomTypeGrid.data();
  for (int x = 0; x < xs; ++x) {
    const std::size_t from = static_cast<std::size_t>(x) * static_cast<std::size_t>(ys);
    std::uint64_t* column = columns_.data() + static_cast<std::size_t>(x + kBorder) * static_cast<std::size_t>(columnWords_);
    for (int y = 0; y < ys; ++y) {
      const auto l = static_cast<std::uint32_t>(level[from + static_cast<std::size_t>(y)]);
      const auto a = static_cast<std::uint32_t>(addon[from + static_cast<std::size_t>(y)]);
      custom |= kindBit(customLayer[from + static_cast<std::size_t>(y)]);
      const int r = y + kBorder;
      // The range test comes first, as shifting by 32 or more is undefined.
      if (l < 32 && (columnKinds >> l & 1u)) setBit(column + static_cast<std::size_t>(l) * kindWords_, r);
      if (a < 32 && (columnKinds >> a & 1u)) setBit(column + static_cast<std::size_t>(a) * kindWords_, r);
    }
  }
  customKinds_ = custom;
}

std::uint32_t CellKinds::at(int x, int y) const {
  const LevelManager& lm = *manager_;
  // Agrees with the Empty border that build lays round the columns.
  if (!lm.levelGrid.inside(x, y)) return kindBit(TileType::Empty);
  return kindBit(lm.levelGrid(x, y)) | kindBit(lm.levelAddonGrid(x, y)) | kindBit(lm.levelCustomTypeGrid(x, y));
}

}  // namespace dressing

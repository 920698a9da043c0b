#include "dressing/CellKinds.h"

#include <algorithm>

#include "generation/LevelManager.h"

namespace dressing {

void CellKinds::build(const LevelManager& lm, std::uint32_t columnKinds) {
  manager_ = &lm;
  const int xs = lm.levelGrid.xSize(), ys = lm.levelGrid.ySize();
  xSize_ = xs;
  ySize_ = ys;
  stride_ = ys + 2 * kBorder;
  const int columns = xs + 2 * kBorder;
  const std::size_t n = static_cast<std::size_t>(columns) * static_cast<std::size_t>(stride_);
  fixed_.assign(n, kindBit(TileType::Empty));
  kinds_.assign(n, kindBit(TileType::Empty));
  columnWords_ = static_cast<int>((stride_ + 63) / 64 + 1);
  kindWords_ = static_cast<std::size_t>(columns) * static_cast<std::size_t>(columnWords_);
  columns_.assign(32 * kindWords_, 0);

  // The border holds Empty: every row of the side columns, two rows at
  // either end of the others.
  const auto setBit = [](std::uint64_t* column, std::ptrdiff_t r) { column[r >> 6] |= std::uint64_t{1} << (r & 63); };
  for (int c = 0; c < columns && (columnKinds & 1u); ++c) {
    std::uint64_t* column = columns_.data() + static_cast<std::size_t>(c) * static_cast<std::size_t>(columnWords_);
    if (c < kBorder || c >= xs + kBorder) {
      for (std::ptrdiff_t r = 0; r < stride_; ++r) setBit(column, r);
    } else {
      for (std::ptrdiff_t r = 0; r < kBorder; ++r) {
        setBit(column, r);
        setBit(column, ys + kBorder + r);
      }
    }
  }

  std::uint32_t custom = kindBit(TileType::Empty) | kindBit(TileType::CustomType);
  const TileType* level = lm.levelGrid.data();
  const TileType* addon = lm.levelAddonGrid.data();
  const TileType* customLayer = lm.levelCustomTypeGrid.data();
  for (int x = 0; x < xs; ++x) {
    const std::size_t from = static_cast<std::size_t>(x) * static_cast<std::size_t>(ys);
    const std::size_t to = index(x, 0);
    std::uint64_t* column = columns_.data() + static_cast<std::size_t>(x + kBorder) * static_cast<std::size_t>(columnWords_);
    for (int y = 0; y < ys; ++y) {
      const auto l = static_cast<std::uint32_t>(level[from + static_cast<std::size_t>(y)]);
      const auto a = static_cast<std::uint32_t>(addon[from + static_cast<std::size_t>(y)]);
      const std::uint32_t c = kindBit(customLayer[from + static_cast<std::size_t>(y)]);
      const std::uint32_t f = kindBit(static_cast<TileType>(l)) | kindBit(static_cast<TileType>(a));
      fixed_[to + static_cast<std::size_t>(y)] = f;
      kinds_[to + static_cast<std::size_t>(y)] = f | c;
      custom |= c;
      const std::ptrdiff_t r = y + kBorder;
      if (l < 32 && (columnKinds >> l & 1u)) setBit(column + static_cast<std::size_t>(l) * kindWords_, r);
      if (a < 32 && (columnKinds >> a & 1u)) setBit(column + static_cast<std::size_t>(a) * kindWords_, r);
    }
  }
  customKinds_ = custom;
}

void CellKinds::markCustom(int x, int y) {
  const std::size_t i = index(x, y);
  kinds_[i] = fixed_[i] | kindBit(TileType::CustomType);
}

void CellKinds::clearCustom() {
  std::transform(fixed_.begin(), fixed_.end(), kinds_.begin(),
                 [](std::uint32_t f) { return f | kindBit(TileType::Empty); });
}

}  // namespace dressing

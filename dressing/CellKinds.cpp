#include "dressing/CellKinds.h"

#include <algorithm>

#include "generation/LevelManager.h"

namespace dressing {

void CellKinds::build(const LevelManager& lm) {
  manager_ = &lm;
  const int xs = lm.levelGrid.xSize(), ys = lm.levelGrid.ySize();
  stride_ = ys + 2 * kBorder;
  const std::size_t n = static_cast<std::size_t>(xs + 2 * kBorder) * static_cast<std::size_t>(stride_);
  fixed_.assign(n, kindBit(TileType::Empty));
  kinds_.assign(n, kindBit(TileType::Empty));
  for (int x = 0; x < xs; ++x)
    for (int y = 0; y < ys; ++y) {
      const std::size_t i = index(x, y);
      fixed_[i] = kindBit(lm.levelGrid(x, y)) | kindBit(lm.levelAddonGrid(x, y));
      kinds_[i] = fixed_[i] | kindBit(lm.levelCustomTypeGrid(x, y));
    }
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

#pragma once
// The kinds of every cell's three layers (level, add-on and custom-type
// grid) as one set a cell, bit t for the TileType value t, so that a pattern
// cell is tested with one load instead of three grid reads. Two cells all
// round the grid hold exactly 1 (Empty in every layer), as a cell outside
// the grid counts, so that a 5 x 5 pattern is read around any cell of the
// grid without a bounds check.
//
// The custom tag sweep is the only reader; while it runs, nothing writes the
// level and add-on grids, and the custom-type layer is written only through
// MarkCustomTileType and ClearCustomTileTypeArray, which keep the sets up to
// date through markCustom and clearCustom.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "generation/TileType.h"

class LevelManager;

namespace dressing {

// A kind as a set of one; a value outside the 32 kinds a set holds is no kind.
inline std::uint32_t kindBit(TileType t) {
  const auto v = static_cast<std::uint32_t>(t);
  return v < 32 ? (1u << v) : 0u;
}

class CellKinds {
 public:
  static constexpr int kBorder = 2;

  // The sets of the manager's three grids as they are now.
  void build(const LevelManager& lm);
  const LevelManager* manager() const { return manager_; }

  // One step in x; one step in y is 1.
  std::ptrdiff_t stride() const { return stride_; }
  // The set of the cell (x, y), -2 <= x, y < size + 2.
  const std::uint32_t* at(int x, int y) const { return kinds_.data() + index(x, y); }

  // The cell's custom-type layer became CustomType / every cell's became Empty.
  void markCustom(int x, int y);
  void clearCustom();

 private:
  std::size_t index(int x, int y) const {
    return static_cast<std::size_t>(x + kBorder) * static_cast<std::size_t>(stride_) +
           static_cast<std::size_t>(y + kBorder);
  }
  const LevelManager* manager_ = nullptr;
  std::ptrdiff_t stride_ = 0;
  std::vector<std::uint32_t> fixed_;  // level and add-on layers
  std::vector<std::uint32_t> kinds_;  // all three layers
};

}  // namespace dressing

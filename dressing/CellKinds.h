#pragma once
// The kinds of every cell's three layers (level, add-on and custom-type
// grid) as one set a cell, bit t for the TileType value t, so that a pattern
// cell is tested with one load instead of three grid reads. Two cells all
// round the grid hold exactly 1 (Empty in every layer), as a cell outside
// the grid counts, so that a 5 x 5 pattern is read around any cell of the
// grid without a bounds check.
//
// Beside them, the level and add-on layers by column: for every kind a bit
// set a column (bit y + 2 of the column's words: the cell (x, y) holds the
// kind in one of the two layers, the border cells holding Empty), so that
// a pattern cell can be tested for 64 cells of a column at once.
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

  // The sets of the manager's three grids as they are now, and the columns
  // of the kinds in `columnKinds` (bit k for kind k); the others' stay clear.
  void build(const LevelManager& lm, std::uint32_t columnKinds = ~0u);
  const LevelManager* manager() const { return manager_; }

  // One step in x; one step in y is 1.
  std::ptrdiff_t stride() const { return stride_; }
  // The set of the cell (x, y), -2 <= x, y < size + 2.
  const std::uint32_t* at(int x, int y) const { return kinds_.data() + index(x, y); }

  // The cell's custom-type layer became CustomType / every cell's became Empty.
  void markCustom(int x, int y);
  void clearCustom();

  int xSize() const { return xSize_; }
  int ySize() const { return ySize_; }
  // Every kind the custom-type layer can hold while the sets are in use:
  // the kinds it held when built, Empty (a clear) and CustomType (a mark).
  std::uint32_t customKinds() const { return customKinds_; }
  // Words of one bordered column, one more than its bits need.
  int columnWords() const { return columnWords_; }
  // Words of all bordered columns of one kind.
  std::size_t kindWords() const { return kindWords_; }
  // The bordered columns of kind k < 32, one after another (clear unless k
  // was among the column kinds of build).
  const std::uint64_t* kindColumns(int k) const {
    return columns_.data() + static_cast<std::size_t>(k) * kindWords_;
  }

 private:
  std::size_t index(int x, int y) const {
    return static_cast<std::size_t>(x + kBorder) * static_cast<std::size_t>(stride_) +
           static_cast<std::size_t>(y + kBorder);
  }
  const LevelManager* manager_ = nullptr;
  std::ptrdiff_t stride_ = 0;
  int xSize_ = 0, ySize_ = 0;
  std::uint32_t customKinds_ = 0;
  int columnWords_ = 0;
  std::size_t kindWords_ = 0;
  std::vector<std::uint32_t> fixed_;  // level and add-on layers
  std::vector<std::uint32_t> kinds_;  // all three layers
  std::vector<std::uint64_t> columns_;  // 32 kinds of the level and add-on layers
};

}  // namespace dressing

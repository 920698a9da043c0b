#pragma once
// The kinds of the level and add-on layers by column, for the custom tag
// sweep: for every kind a bit set a column (bit y + 2 of the column's words:
// the cell (x, y) holds the kind in one of the two layers; two cells all
// round the grid hold Empty, as a cell outside the grid counts), so that a
// pattern cell can be tested for 64 cells of a column at once. Beside them,
// the set of a cell's three layers (bit t for the TileType value t), read
// from the grids when asked.
//
// The custom tag sweep is the only user; while it runs, nothing writes the
// level and add-on grids, and the custom-type grid is written only through
// MarkCustomTileType and ClearCustomTileTypeArray.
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

  // The columns of the manager's level and add-on grids as they are now, of
  // the kinds in `columnKinds` (bit k for kind k); the others' stay clear.
  void build(const LevelManager& lm, std::uint32_t columnKinds = ~0u);

  // The set of the cell's three layers as they are now; Empty in every
  // layer (1) outside the grid.
  std::uint32_t at(int x, int y) const;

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
  const LevelManager* manager_ = nullptr;
  int xSize_ = 0, ySize_ = 0;
  std::uint32_t customKinds_ = 0;
  int columnWords_ = 0;
  std::size_t kindWords_ = 0;
  std::vector<std::uint64_t> columns_;  // 32 kinds of the level and add-on layers
};

}  // namespace dressing

#pragma once
// Whether every free cell of a room's interior can be reached from an anchor
// cell: the one accessibility test of the obstacle tries.
//
// The tries use a fill that takes at most kFillCellCap cells from its queue
// (LevelBuilder_01::MapIsFullyAccessible). With 99 or fewer free cells that
// fill is never cut short and so counts exactly the free cells joined to the
// anchor, which bit masks of the interior find at once: one bit per cell,
// the fill growing a step in all four directions per operation. Interiors of
// at most kFillCellCap cells, of which a try always holds one obstacle, are
// therefore tested on masks kept in step with the obstacle map; larger ones
// by the fill itself.
#include "generation/Coord.h"
#include "generation/Grid.h"

class LevelBuilder_01;

namespace generation {

// Cells the accessibility fill takes from its queue at most.
inline constexpr int kFillCellCap = 100;

using CellMask = unsigned __int128;
static_assert(sizeof(CellMask) * 8 >= kFillCellCap, "a mask holds every cell of a small interior");

int popcount(CellMask m);

// Bit masks of an interior of at most kFillCellCap cells, cell (x, y) at bit
// x * H + y.
struct InteriorMasks {
  int W, H;
  CellMask all = 0, notTop = 0, notBottom = 0;
  InteriorMasks(int w, int h);
  CellMask bit(int x, int y) const { return CellMask(1) << (x * H + y); }
  // The free cells connected to the anchor (a free cell).
  CellMask reachable(CellMask free, Coord anchor) const;
};

// The fill as the masks count it, for an obstacle map with freeCells free
// cells: exact when the fill cannot be cut short.
inline bool maskFillApplies(int W, int H, int freeCells) { return W * H <= kFillCellCap && freeCells < kFillCellCap; }

// The test of the obstacle tries of one interior, over its obstacle map.
//
// On a small interior, when the tries visit distinct cells (at most one try
// per cell), every kept obstacle left the free floor in one piece, so a new
// obstacle cuts it only if it separates its own free neighbours; when those
// stay joined through the eight cells around it, the answer is yes without
// a fill. (The bounded fill of a large interior is no plain connectivity
// test, so it always runs.)
class InteriorAccess {
 public:
  InteriorAccess(LevelBuilder_01& builder, Grid<bool>& map, Coord anchor, bool distinctCells);
  // Sets or clears an obstacle of the map.
  void setObstacle(Coord c, bool obstacle);
  // MapIsFullyAccessible(map, obstacleCount, anchor, ...) for a map that
  // holds at least one obstacle and none on the anchor, right after the
  // try's obstacle was set.
  bool fullyAccessible(int obstacleCount) const;

 private:
  bool free(int x, int y) const { return map_.inside(x, y) && !map_(x, y); }
  // The free cells beside c are joined through the cells around c.
  bool neighboursJoinAround(Coord c) const;

  LevelBuilder_01& builder_;
  Grid<bool>& map_;
  Coord anchor_;
  bool distinct_;
  bool small_;
  InteriorMasks masks_;
  CellMask obstacles_ = 0;
  Coord last_{-1, -1};  // the obstacle set last
};

}  // namespace generation

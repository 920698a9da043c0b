#pragma once
// Whether every free cell of a room's interior can be reached from an anchor
// cell: the one accessibility test of the obstacle tries, and the tries
// themselves.
//
// The tries use a fill that takes at most kFillCellCap cells from its queue
// (LevelBuilder_01::MapIsFullyAccessible). With 99 or fewer free cells that
// fill is never cut short and so counts exactly the free cells joined to the
// anchor, which bit masks of the interior find at once: one bit per cell,
// the fill growing a step in all four directions per operation. Interiors of
// at most kFillCellCap cells, of which a try always holds one obstacle, are
// therefore tested on masks; larger ones by the fill itself.
#include "generation/Coord.h"
#include "generation/CyclicQueue.h"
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
  // The cells beside those of m, one step along either axis, and m itself.
  CellMask grow(CellMask m) const {
    return (m | ((m & notTop) << 1) | ((m & notBottom) >> 1) | (m << H) | (m >> H)) & all;
  }
  // The free cells connected to the anchor (a free cell).
  CellMask reachable(CellMask free, Coord anchor) const;
};

// The fill as the masks count it, for an obstacle map with freeCells free
// cells: exact when the fill cannot be cut short.
inline bool maskFillApplies(int W, int H, int freeCells) { return W * H <= kFillCellCap && freeCells < kFillCellCap; }

// The obstacle tries of one interior (FindObstaclePositions after its
// shuffle): `tries` times, the next cell of `cells` gets an obstacle, kept
// when the cell is not protected, not the anchor, and the free floor stays
// joined to the anchor (MapIsFullyAccessible); otherwise the cell is cleared
// again. map starts without obstacles and ends with the kept ones.
//
// On a small interior whose tries visit distinct cells the free floor is in
// one piece before every try (each kept obstacle left it so), so a new
// obstacle cuts it only if it parts its own free neighbours: settled from
// the eight cells around it when they join those neighbours, otherwise by
// growing the floor from one neighbour until it meets the others or stops.
// Other interiors take the test as written, on masks or by the fill.
// (FindObstaclePositions gives interiors of one word to wordInteriorTries.)
void runObstacleTries(LevelBuilder_01& builder, Grid<bool>& map, const Grid<bool>& isProtected, Coord anchor,
                      int tries, CyclicQueue<Coord>& cells);

}  // namespace generation

#include "generation/InteriorAccess.h"

#include "generation/LevelBuilder_01.h"

namespace generation {

int popcount(CellMask m) {
  return __builtin_popcountll(static_cast<unsigned long long>(m)) +
         __builtin_popcountll(static_cast<unsigned long long>(m >> 64));
}

InteriorMasks::InteriorMasks(int w, int h) : W(w), H(h) {
  if (W <= 0 || H <= 0 || W * H > kFillCellCap) return;  // no masks for a large interior
  // Column by column: H bits each, the lowest at y = 0, the highest at y = H - 1.
  const CellMask column = (CellMask(1) << H) - 1;
  for (int x = 0; x < W; ++x) {
    all |= column << (x * H);
    notTop |= (column >> 1) << (x * H);
    notBottom |= (column & ~CellMask(1)) << (x * H);
  }
}

CellMask InteriorMasks::reachable(CellMask free, Coord anchor) const {
  CellMask reach = bit(anchor.x, anchor.y) & free;
  for (;;) {
    const CellMask grown =
        (reach | ((reach & notTop) << 1) | ((reach & notBottom) >> 1) | (reach << H) | (reach >> H)) & free;
    if (grown == reach || grown == free) return grown;
    reach = grown;
  }
}

InteriorAccess::InteriorAccess(LevelBuilder_01& builder, Grid<bool>& map, Coord anchor, bool distinctCells)
    : builder_(builder),
      map_(map),
      anchor_(anchor),
      distinct_(distinctCells),
      small_(map.xSize() * map.ySize() <= kFillCellCap),
      masks_(map.xSize(), map.ySize()) {
  if (!small_) return;
  for (int x = 0; x < map.xSize(); ++x)
    for (int y = 0; y < map.ySize(); ++y)
      if (map(x, y)) obstacles_ |= masks_.bit(x, y);
}

void InteriorAccess::setObstacle(Coord c, bool obstacle) {
  map_(c.x, c.y) = obstacle;
  if (obstacle) last_ = c;
  if (!small_) return;
  if (obstacle)
    obstacles_ |= masks_.bit(c.x, c.y);
  else
    obstacles_ &= ~masks_.bit(c.x, c.y);
}

bool InteriorAccess::neighboursJoinAround(Coord c) const {
  const int x = c.x, y = c.y;
  // The four sides in turn around c, and the corner between each side and the next.
  const bool side[4] = {free(x, y + 1), free(x + 1, y), free(x, y - 1), free(x - 1, y)};
  const bool corner[4] = {free(x + 1, y + 1), free(x + 1, y - 1), free(x - 1, y - 1), free(x - 1, y + 1)};
  int sides = 0, bridges = 0;
  for (int i = 0; i < 4; ++i) {
    sides += side[i];
    bridges += side[i] && side[(i + 1) % 4] && corner[i];
  }
  // Free sides form sides - bridges runs around c (one when the ring is whole).
  return sides <= 1 || sides - bridges <= 1;
}

bool InteriorAccess::fullyAccessible(int obstacleCount) const {
  const int W = map_.xSize(), H = map_.ySize();
  if (!small_) return builder_.MapIsFullyAccessible(map_, obstacleCount, anchor_, W, H);
  // The fill counts the joined cells exactly here (with the try's obstacle
  // at most 99 cells are free), so joined neighbours settle it.
  if (distinct_ && neighboursJoinAround(last_)) return true;
  return popcount(masks_.reachable(masks_.all & ~obstacles_, anchor_)) == W * H - obstacleCount;
}

}  // namespace generation

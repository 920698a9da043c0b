#include "generation/InteriorAccess.h"

#include <cstdint>

#include "generation/AroundCell.h"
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
    const CellMask grown = grow(reach) & free;
    if (grown == reach || grown == free) return grown;
    reach = grown;
  }
}

namespace {

// The tries on a small interior whose tries visit distinct cells, with the
// free floor in one piece before each (interiors of one word take
// wordInteriorTries). The free cells are kept as bytes with a border of
// blocked cells, so the eight cells around a try are read without bounds
// checks, and as a mask for the rarer test further round.
class DistinctTries {
  using Mask = CellMask;

 public:
  explicit DistinctTries(Grid<bool>& map) : map_(map), W(map.xSize()), H(map.ySize()), stride_(H + 2) {
    for (int x = 0; x < W; ++x)
      for (int y = 0; y < H; ++y) free_[cell(x, y)] = 1;
    const int cells = W * H;
    freeMask_ = cells == int(sizeof(Mask) * 8) ? ~Mask(0) : (Mask(1) << cells) - 1;
  }

  // Puts an obstacle on (x, y) when the free floor stays in one piece.
  void tryCell(int x, int y) {
    const int at = cell(x, y);
    free_[at] = 0;
    if (joinedAround(at) || joinedFurther(x, y)) {
      map_(x, y) = true;
      freeMask_ &= ~bit(x, y);
    } else {
      free_[at] = 1;
    }
  }

 private:
  static constexpr int kCells = (kFillCellCap + 2) * 3;  // the largest padded interior, 1 x 100
  int cell(int x, int y) const { return (x + 1) * stride_ + y + 1; }
  Mask bit(int x, int y) const { return Mask(1) << (x * H + y); }

  // The free cells beside the cell at `at` are joined through the cells around it.
  bool joinedAround(int at) const {
    const int s = stride_;
    unsigned pattern = 0;
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy) pattern |= unsigned(free_[at + dx * s + dy]) << (3 * (dx + 1) + dy + 1);
    return sidesJoinedAround(pattern & ~0x10u);
  }

  // Further round: the floor grown from one free side meets every other one.
  bool joinedFurther(int x, int y) {
    if (!notTop_) {
      // The cells that have a cell of their column above, and below.
      const Mask column = (Mask(1) << H) - 1;
      for (int cx = 0; cx < W; ++cx) {
        notTop_ |= (column >> 1) << (cx * H);
        notBottom_ |= (column & ~Mask(1)) << (cx * H);
      }
    }
    const Mask free = freeMask_ & ~bit(x, y);
    const int dx[4] = {0, 1, 0, -1}, dy[4] = {1, 0, -1, 0};
    Mask targets = 0;
    for (int i = 0; i < 4; ++i) {
      // Without a branch on the neighbour: a neighbour outside the interior
      // is a border cell, never free, so its shift (kept in range) moves a
      // zero.
      const Mask free = free_[cell(x + dx[i], y + dy[i])];
      const int n = (x + dx[i]) * H + y + dy[i];
      targets |= free << (n & (int(sizeof(Mask)) * 8 - 1));
    }
    Mask reach = targets & (~targets + 1);  // the lowest of them
    for (;;) {
      const Mask grown =
          (reach | ((reach & notTop_) << 1) | ((reach & notBottom_) >> 1) | (reach << H) | (reach >> H)) & free;
      if ((grown & targets) == targets) return true;
      if (grown == reach) return false;
      reach = grown;
    }
  }

  Grid<bool>& map_;
  const int W, H, stride_;
  unsigned char free_[kCells] = {};
  Mask freeMask_ = 0;
  Mask notTop_ = 0, notBottom_ = 0;  // made at the first test further round
};

void distinctTries(Grid<bool>& map, const Grid<bool>& isProtected, Coord anchor, int tries, CyclicQueue<Coord>& cells) {
  DistinctTries t(map);
  for (int i = 0; i < tries; ++i) {
    const Coord c = cells.next();
    if (!isProtected(c.x, c.y) && !(c == anchor)) t.tryCell(c.x, c.y);
  }
}

}  // namespace

void runObstacleTries(LevelBuilder_01& builder, Grid<bool>& map, const Grid<bool>& isProtected, Coord anchor,
                      int tries, CyclicQueue<Coord>& cells) {
  const int W = map.xSize(), H = map.ySize();
  if (W * H <= kFillCellCap && tries <= W * H) return distinctTries(map, isProtected, anchor, tries, cells);
  // The test as written: masks kept in step with the map on a small
  // interior, the fill on a large one.
  const bool small = W * H <= kFillCellCap;
  const InteriorMasks m(W, H);
  CellMask obstacles = 0;
  int count = 0;
  for (int i = 0; i < tries; ++i) {
    const Coord c = cells.next();
    map(c.x, c.y) = true;
    obstacles |= small ? m.bit(c.x, c.y) : 0;
    bool keep = !isProtected(c.x, c.y) && !(c == anchor);
    if (keep)
      keep = small ? popcount(m.reachable(m.all & ~obstacles, anchor)) == W * H - (count + 1)
                   : builder.MapIsFullyAccessible(map, count + 1, anchor, W, H);
    if (keep) {
      ++count;
    } else {
      map(c.x, c.y) = false;
      obstacles &= small ? ~m.bit(c.x, c.y) : ~CellMask(0);
    }
  }
}

}  // namespace generation

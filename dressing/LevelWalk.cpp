#include "dressing/LevelWalk.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "dressing/SpawnReport.h"
#include "dressing/TilePlacement.h"
#include "generation/GridBits.h"
#include "generation/LevelManager.h"

namespace dressing {

namespace {

bool isFloor(TileType t) {
  switch (t) {
    case TileType::MainRoom:
    case TileType::MainRoom_Center:
    case TileType::StandardRoom:
    case TileType::StandardRoom_Center:
    case TileType::Hallway:
    case TileType::Entrance:
    case TileType::Exit: return true;
    default: return false;
  }
}

bool isObstacle(TileType t) { return t == TileType::PermanentObstacle || t == TileType::TemporaryObstacle; }

bool isWall(TileTag t) {
  switch (t) {
    case TileTag::MainRoom_Wall:
    case TileTag::StandardRoom_Wall:
    case TileTag::Hallway_Wall:
    case TileTag::MainRoom_Wall_Internal:
    case TileTag::StandardRoom_Wall_Internal: return true;
    default: return false;
  }
}

bool isObstacle(TileTag t) { return t == TileTag::Permanent_Obstacles || t == TileTag::Temporary_Obstacles; }

Coord findKind(const LevelManager& lm, TileType kind) {
  for (int x = 0; x < lm.levelGrid.xSize(); ++x)
    for (int y = 0; y < lm.levelGrid.ySize(); ++y)
      if (lm.levelGrid(x, y) == kind) return {x, y};
  return {-1, -1};
}

}  // namespace

void WalkGrid::setFloor(Coord c, bool floor) {
  if (!inside(c)) return;
  std::uint8_t& v = cells_(c.x, c.y);
  v = static_cast<std::uint8_t>(floor ? (v | kFloor) : (v & ~kFloor));
}

void WalkGrid::closeSide(Coord c, int dx, int dy) {
  const Coord n{c.x + dx, c.y + dy};
  if (inside(c)) cells_(c.x, c.y) = static_cast<std::uint8_t>(cells_(c.x, c.y) | sideBit(dx, dy));
  if (inside(n)) cells_(n.x, n.y) = static_cast<std::uint8_t>(cells_(n.x, n.y) | sideBit(-dx, -dy));
}

Walk walkFrom(const WalkGrid& grid, Coord start) {
  Walk w;
  const int xs = grid.xSize(), ys = grid.ySize();
  w.reached = Grid<bool>(xs, ys, false);
  // Over the cells as stored (x outer, y inner): a step along y is one cell
  // on, a step along x ys cells on.
  const std::uint8_t* cell = grid.cells_.data();
  const std::size_t total = static_cast<std::size_t>(xs) * static_cast<std::size_t>(ys);
  for (std::size_t i = 0; i < total; ++i) w.floorCells += (cell[i] & WalkGrid::kFloor) ? 1 : 0;
  if (!grid.floor(start)) return w;
  unsigned char* reached = w.reached.data();
  std::vector<Coord> queue;
  queue.reserve(static_cast<std::size_t>(w.floorCells));
  queue.push_back(start);
  reached[start.x * ys + start.y] = true;
  for (std::size_t head = 0; head < queue.size(); ++head) {
    const int x = queue[head].x, y = queue[head].y;
    const int at = x * ys + y;
    const std::uint8_t closed = cell[at];
    auto step = [&](bool inside, int n, int sideBit, int nx, int ny) {
      if (!inside || reached[n] || !(cell[n] & WalkGrid::kFloor) || (closed & sideBit)) return;
      reached[n] = true;
      queue.push_back({nx, ny});
    };
    // The steps -x, -y, +y, +x, each with its side bit.
    step(x > 0, at - ys, 1, x - 1, y);
    step(y > 0, at - 1, 2, x, y - 1);
    step(y < ys - 1, at + 1, 4, x, y + 1);
    step(x < xs - 1, at + ys, 8, x + 1, y);
  }
  w.reachedCells = static_cast<int>(queue.size());
  return w;
}

std::vector<Coord> unreachedCells(const WalkGrid& grid, const Walk& walk) {
  std::vector<Coord> out;
  for (int x = 0; x < grid.xSize(); ++x)
    for (int y = 0; y < grid.ySize(); ++y)
      if (grid.floor({x, y}) && !walk.reaches({x, y})) out.push_back({x, y});
  return out;
}

Coord entranceCell(const LevelManager& lm) { return findKind(lm, TileType::Entrance); }
Coord exitCell(const LevelManager& lm) { return findKind(lm, TileType::Exit); }

WalkGrid bareWalkGrid(const LevelManager& lm) {
  // Floor cells of the level grid, all sides open, less the obstacle cells.
  WalkGrid g(lm.levelGrid.xSize(), lm.levelGrid.ySize());
  const bool marks = lm.levelAddonGrid.xSize() == g.xSize() && lm.levelAddonGrid.ySize() == g.ySize();
  const std::size_t total = lm.levelGrid.cells().size();
  const TileType* kind = lm.levelGrid.data();
  const TileType* addon = lm.levelAddonGrid.data();
  std::uint8_t* cell = g.cells_.data();
  for (std::size_t i = 0; i < total; ++i)
    if (isFloor(kind[i]) && !(marks && isObstacle(addon[i]))) cell[i] = WalkGrid::kFloor;
  return g;
}

namespace {

// Adds to `reach`, the reached cells of one column (all free), every free
// cell of the column joined to them along it. A column is `words` words,
// cell y at bit y % 64 of word y / 64.
// Inlined, so that a column of one word (words known) takes no loops and no call.
[[gnu::always_inline]] inline void fillColumn(const std::uint64_t* free, std::uint64_t* reach, int words) {
  // Upwards, word by word, a run's top reached carrying into the next word.
  std::uint64_t carry = 0;
  for (int w = 0; w < words; ++w) {
    reach[w] = generation::fillRunsUp(reach[w] | (carry & free[w]), free[w]);
    carry = reach[w] >> 63;
  }
  // Downwards, word by word, from each run's top.
  carry = 0;
  for (int w = words - 1; w >= 0; --w) {
    reach[w] = generation::fillRunsDown(reach[w] | ((carry << 63) & free[w]), free[w]);
    carry = reach[w] & 1;
  }
}

// The cells of the bare layout that can be stood on (a floor kind with no
// obstacle mark; addon may be null: no marks), in storage order: cell i at
// bit i % 64 of word i / 64 of `bits` (as generation::bitsFrom reads them).
// Returns the first Entrance cell in storage order, or -1.
std::ptrdiff_t standingBits(const TileType* kinds, const TileType* addon, std::size_t total,
                            std::vector<std::uint64_t>& bits) {
  using Tests = generation::CellTests<2>;  // can be stood on; is an Entrance
  bits.assign(generation::wordsForCells(total), 0);
  auto cell = [&](std::size_t i) {
    return Tests{isFloor(kinds[i]) && !(addon && isObstacle(addon[i])), kinds[i] == TileType::Entrance};
  };
#if defined(__SSE2__)
  static_assert(int(TileType::MainRoom) == 1 && int(TileType::Hallway) == 5 && int(TileType::Wall) == 6 &&
                    int(TileType::Wall_Internal) == 7 && int(TileType::Entrance) == 8 && int(TileType::Exit) == 9 &&
                    int(TileType::PermanentObstacle) == 10 && int(TileType::TemporaryObstacle) == 11,
                "the kinds the vector test takes as floor and as obstacles");
  auto within = [](__m128i v, char lo, char hi) {  // lo <= v <= hi
    return _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8(static_cast<char>(lo - 1))),
                         _mm_cmplt_epi8(v, _mm_set1_epi8(static_cast<char>(hi + 1))));
  };
  auto sixteen = [&](std::size_t from) {
    const __m128i k = generation::kindBytes(kinds + from);
    // Floor: 1 to 5 (rooms, centres, hallway), 8 and 9 (entrance, exit).
    __m128i stand = _mm_or_si128(within(k, 1, 5), within(k, 8, 9));
    // Obstacles: 10 and 11.
    if (addon) stand = _mm_andnot_si128(within(generation::kindBytes(addon + from), 10, 11), stand);
    const __m128i isEntrance = _mm_cmpeq_epi8(k, _mm_set1_epi8(static_cast<char>(TileType::Entrance)));
    return Tests{static_cast<std::uint64_t>(_mm_movemask_epi8(stand)),
                 static_cast<std::uint64_t>(_mm_movemask_epi8(isEntrance))};
  };
#else
  auto sixteen = [&](std::size_t from) { return generation::sixteenCells<2>(cell, from); };
#endif
  std::ptrdiff_t entrance = -1;
  generation::testCells<2>(total, sixteen, cell, [&](std::size_t at, const Tests& t) {
    bits[at / 64] |= t[0] << (at % 64);
    if (entrance < 0 && t[1]) entrance = static_cast<std::ptrdiff_t>(at) + std::countr_zero(t[1]);
  });
  return entrance;
}

// unreachedBareFloor's buffers, kept by each thread from one level to the
// next (`dungeon stats` walks level after level); a large level's are given
// back when its walk ends.
struct BareWalkBuffers {
  std::vector<std::uint64_t> cells, free, reach;  // the standing cells in storage order, then in columns
  std::vector<char> marked;
  static constexpr std::size_t kKeptWords = 1 << 14;
  void trim() {
    if (free.capacity() > kKeptWords || cells.capacity() > kKeptWords) *this = BareWalkBuffers();
  }
};

}  // namespace

int unreachedBareFloor(const LevelManager& lm) {
  const int xs = lm.levelGrid.xSize(), ys = lm.levelGrid.ySize();
  if (xs <= 0 || ys <= 0) return 0;
  const bool marks = lm.levelAddonGrid.xSize() == xs && lm.levelAddonGrid.ySize() == ys;
  const int words = (ys + 63) / 64;
  const auto cellCount = static_cast<std::size_t>(xs) * static_cast<std::size_t>(ys);
  thread_local BareWalkBuffers buffers;
  struct Trim {
    BareWalkBuffers& b;
    ~Trim() { b.trim(); }
  } trim{buffers};
  const std::ptrdiff_t entrance =
      standingBits(lm.levelGrid.data(), marks ? lm.levelAddonGrid.data() : nullptr, cellCount, buffers.cells);
  int floorCells = 0;
  for (const std::uint64_t v : buffers.cells) floorCells += std::popcount(v);
  if (entrance < 0) return floorCells;
  const int ex = static_cast<int>(entrance / ys), ey = static_cast<int>(entrance % ys);
  if (!generation::bitsFrom(buffers.cells, static_cast<std::size_t>(entrance), 1)) return floorCells;  // an obstacle on the entrance

  // The cells column by column: column x from word x * words on, cell y at
  // bit y % 64 of its word y / 64.
  const auto total = static_cast<std::size_t>(xs) * static_cast<std::size_t>(words);
  std::vector<std::uint64_t>& free = buffers.free;
  std::vector<std::uint64_t>& reach = buffers.reach;
  free.resize(total);
  if (words == 1) {
    for (int x = 0; x < xs; ++x) free[static_cast<std::size_t>(x)] = generation::bitsFrom(buffers.cells, static_cast<std::size_t>(x) * ys, ys);
  } else {
    for (int x = 0; x < xs; ++x)
      for (int w = 0; w < words; ++w)
        free[static_cast<std::size_t>(x) * words + w] =
            generation::bitsFrom(buffers.cells, static_cast<std::size_t>(x) * ys + 64 * w, std::min(ys - 64 * w, 64));
  }
  const std::uint64_t startBit = std::uint64_t(1) << (ey % 64);
  const std::size_t startWord = static_cast<std::size_t>(ex) * words + ey / 64;
  if (words == 1 && xs <= 64) {
    // A column to a word and the columns to look at as the bits of a word;
    // one whose reach grew marks its neighbours. The reach ends the same in
    // any order. Each round takes the lowest and the highest marked column
    // together: mostly the two fronts moving away from the entrance on
    // either side, whose fills do not wait on each other. An empty column
    // on each side lets a column read both neighbours without a test.
    reach.assign(static_cast<std::size_t>(xs) + 2, 0);
    std::uint64_t* r = reach.data() + 1;
    const std::uint64_t* f = free.data();
    const std::uint64_t columns = xs == 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << xs) - 1;
    auto besides = [&](int x) { return ((std::uint64_t(1) << x) << 1 | (std::uint64_t(1) << x) >> 1) & columns; };
    r[ex] = generation::fillRuns(startBit, f[ex]);
    for (std::uint64_t todo = besides(ex); todo;) {
      const int lo = std::countr_zero(todo), hi = 63 - std::countl_zero(todo);
      todo &= ~((std::uint64_t(1) << lo) | (std::uint64_t(1) << hi));
      // Both from the reach as it stands: when the two are neighbours and
      // the lower one grows, it marks the higher one again.
      const std::uint64_t seedsLo = r[lo] | ((r[lo - 1] | r[lo + 1]) & f[lo]);
      const std::uint64_t seedsHi = r[hi] | ((r[hi - 1] | r[hi + 1]) & f[hi]);
      if (seedsLo != r[lo]) {
        r[lo] = generation::fillRuns(seedsLo, f[lo]);
        todo |= besides(lo);
      }
      if (hi != lo && seedsHi != r[hi]) {
        r[hi] = generation::fillRuns(seedsHi, f[hi]);
        todo |= besides(hi);
      }
    }
    int reached = 0;
    for (int x = 0; x < xs; ++x) reached += std::popcount(r[x]);
    return floorCells - reached;
  }
  reach.assign(total, 0);
  reach[startWord] = startBit;
  // A column whose reach grew marks its neighbours; sweeps to and fro take
  // the marked columns (a way running along x goes in one sweep) until no
  // column grows.
  std::vector<char>& marked = buffers.marked;
  marked.assign(static_cast<std::size_t>(xs), 0);
  auto relax = [&](int x, bool force) {
    std::uint64_t* r = &reach[static_cast<std::size_t>(x) * words];
    const std::uint64_t* f = &free[static_cast<std::size_t>(x) * words];
    const std::uint64_t* left = x > 0 ? r - words : nullptr;
    const std::uint64_t* right = x < xs - 1 ? r + words : nullptr;
    bool grew = force;
    for (int w = 0; w < words; ++w) {
      const std::uint64_t seeds = r[w] | (((left ? left[w] : 0) | (right ? right[w] : 0)) & f[w]);
      grew = grew || seeds != r[w];
      r[w] = seeds;
    }
    if (!grew) return false;
    fillColumn(f, r, words);
    if (x > 0) marked[static_cast<std::size_t>(x) - 1] = 1;
    if (x < xs - 1) marked[static_cast<std::size_t>(x) + 1] = 1;
    return true;
  };
  relax(ex, true);
  for (bool grew = true; grew;) {
    grew = false;
    for (int x = 0; x < xs; ++x)
      if (marked[static_cast<std::size_t>(x)]) {
        marked[static_cast<std::size_t>(x)] = 0;
        grew = relax(x, false) || grew;
      }
    for (int x = xs - 1; x >= 0; --x)
      if (marked[static_cast<std::size_t>(x)]) {
        marked[static_cast<std::size_t>(x)] = 0;
        grew = relax(x, false) || grew;
      }
  }
  int reached = 0;
  for (std::uint64_t v : reach) reached += std::popcount(v);
  return floorCells - reached;
}

WalkGrid dressedWalkGrid(const LevelManager& lm, const std::vector<SpawnedObject>& objects) {
  // An obstacle cell stays one even where the theme spawned nothing for it.
  WalkGrid g = bareWalkGrid(lm);
  for (const SpawnedObject& o : objects) {
    if (!o.tag) continue;
    if (isObstacle(*o.tag)) {
      g.setFloor(o.cell, false);
      continue;
    }
    // A wall piece stands on one side of the cell it was spawned for: the
    // room cell for internal walls, the closed-off empty cell for outer ones.
    if (!isWall(*o.tag)) continue;
    if (const std::optional<CellSide> side = sideOf(lm, o)) g.closeSide(side->cell, side->dx, side->dy);
  }
  return g;
}

std::optional<CellSide> sideOf(const LevelManager& lm, const SpawnedObject& piece) {
  const eng::Vec3 d = piece.position - tilePosition(lm, piece.cell.x, piece.cell.y);
  const float du = d.x / lm.tileSizeX;
  const float dv = (lm.is2D ? -d.y : d.z) / lm.tileSizeY;
  if (std::abs(du) == std::abs(dv)) return std::nullopt;
  if (std::abs(du) > std::abs(dv)) return CellSide{piece.cell, du > 0 ? 1 : -1, 0};
  return CellSide{piece.cell, 0, dv > 0 ? 1 : -1};
}

}  // namespace dressing

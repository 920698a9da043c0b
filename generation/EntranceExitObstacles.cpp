// The obstacles inside the rooms.
#include <algorithm>
#include <bit>
#include <cmath>
#include <deque>

#include "engine/core/Random.h"
#include "generation/ByteWords.h"
#include "generation/InteriorAccess.h"
#include "generation/KindBits.h"
#include "generation/LevelBuilder_01.h"
#include "generation/LevelManager.h"
#include "generation/Utility.h"
#include "generation/WordInteriorTries.h"

namespace {
constexpr int kNeighbours[4][2] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};

// A cell beside a cell of another room or hallway. The drawing pass puts a
// door or an internal wall on such a cell, which clears any obstacle there,
// so the bare grid leaves it free too: the two areas keep their contact.
// Inlined where it is used: a call would cost more than the test.
[[gnu::always_inline]] inline bool touchesOtherArea(const LevelManager& lm, int x, int y) {
  const int xs = lm.roomGrid.xSize(), ys = lm.roomGrid.ySize();
  const int* rooms = lm.roomGrid.data();
  const std::size_t at = static_cast<std::size_t>(x) * ys + y;
  const int own = rooms[at];
  // Without branches: a neighbour outside the grid is read as the cell
  // itself, which is never another area.
  auto other = [&](std::size_t n) { return (rooms[n] >= 0) & (rooms[n] != own); };
  return other(x > 0 ? at - ys : at) | other(y > 0 ? at - 1 : at) | other(y < ys - 1 ? at + 1 : at) |
         other(x < xs - 1 ? at + ys : at);
}

// The share of a room's cells its obstacle tries take, from the percentage:
// worked out once a level, as each room's tries take the same.
float obstacleShare(const LevelManager& lm) { return lm.percentageObstacles / 100.0f; }

// The obstacle tries of a W x H interior.
int obstacleTries(float share, int W, int H) { return static_cast<int>(share * static_cast<float>(W * H)); }

// The queue of an interior's shuffled cells as its tries leave it: its cells,
// x outer and y inner, shuffled with `seed` (as they are asked for), `taken`
// of them handed out. `cells` gets the queue's old storage.
void queueShuffledCells(CyclicQueue<Coord>& queue, std::vector<Coord>& cells, int W, int H, int seed, int taken) {
  cells.resize(static_cast<std::size_t>(W) * static_cast<std::size_t>(H));
  for (int x = 0; x < W; ++x)
    for (int y = 0; y < H; ++y) cells[static_cast<std::size_t>(x * H + y)] = {x, y};
  queue.swapInShuffled(cells, seed);
  queue.skip(static_cast<std::size_t>(taken));
}
}  // namespace

void LevelBuilder_01::CalculateAndMarkObstacles() {
  LevelManager& lm = manager();
  const int p = lm.protectOuterEdgeOfRooms ? 1 : 0;
  // The rooms that overlap another connected room, marked in mayBeCut
  // (which the left-out cells below mark further): each room against all
  // the others at once, four at a time (bit j of `overlaps` for the room in
  // place j of connectedRooms).
  std::vector<char>& mayBeCut = obstacleBuffers_.mayBeCut;
  mayBeCut.assign(roomList.size(), 0);
  RoomSides& sides = obstacleBuffers_.rooms;
  sides.reset(connectedRooms.size());
  for (std::size_t i = 0; i < connectedRooms.size(); ++i) sides.set(i, roomAt(connectedRooms[i]));
  std::vector<std::uint64_t>& overlaps = obstacleBuffers_.overlaps;
  overlaps.resize(sides.words());
  for (std::size_t i = 0; i < connectedRooms.size(); ++i) {
    for (std::uint64_t& w : overlaps) w = 0;
    sides.overlapsInto(i, overlaps.data());
    overlaps[i / 64] &= ~(std::uint64_t(1) << (i % 64));  // not itself
    char overlap = 0;
    for (const std::uint64_t w : overlaps) overlap |= w != 0;
    mayBeCut[static_cast<std::size_t>(connectedRooms[i])] |= overlap;
  }
  // Obstacle tries left out on contact cells, by room (several per room
  // follow one another).
  std::vector<std::pair<int, Coord>>& dropped = obstacleBuffers_.dropped;
  dropped.clear();
  // A room cell is guarded when it is the entrance or the exit (in every
  // room, not only in main rooms: an obstacle on the exit would make the
  // level unfinishable), or a hallway cell lies p + 1 cells from it along an
  // axis. With a column in one word, the hallway cells and the entrance and
  // exit cells of every column are taken as bits first.
  const int xs = lm.levelGrid.xSize(), ys = lm.levelGrid.ySize(), reach = p + 1;
  const float share = obstacleShare(lm);
  const TileType* kind = lm.levelGrid.data();
  const bool columnsFit = ys <= 64;
  std::vector<std::uint64_t>& hallways = obstacleBuffers_.hallways;
  std::vector<std::uint64_t>& ends = obstacleBuffers_.ends;
  if (columnsFit) {
    hallways.resize(static_cast<std::size_t>(xs));
    ends.resize(static_cast<std::size_t>(xs));
    const int cells = xs * ys;
    for (int x = 0; x < xs; ++x) {
      const TileType* column = kind + static_cast<std::size_t>(x) * ys;
      hallways[static_cast<std::size_t>(x)] = generation::kindBits<generation::kinds({TileType::Hallway})>(column, ys, cells - x * ys);
      ends[static_cast<std::size_t>(x)] =
          generation::kindBits<generation::kinds({TileType::Entrance, TileType::Exit})>(column, ys, cells - x * ys);
    }
  }
  // An obstacle on a cell beside another area is left out (dropped), to be
  // looked at below; the others go into the addon grid.
  auto place = [&](int r, int gx, int gy) {
    if (touchesOtherArea(lm, gx, gy))
      dropped.push_back({r, Coord(gx, gy)});
    else
      lm.levelAddonGrid(gx, gy) = TileType::PermanentObstacle;
  };
  // The rooms tried in one word leave the queue of shuffled cells to the
  // last of them, filled once at the end (or before a room that fills it).
  struct Shuffled {
    int W = 0, H = 0, seed = 0, taken = 0;
    bool pending = false;
  } lastShuffle;
  auto fillQueue = [&] {
    if (lastShuffle.pending)
      queueShuffledCells(shuffledTileCoords, shuffleCells_, lastShuffle.W, lastShuffle.H, lastShuffle.seed, lastShuffle.taken);
    lastShuffle.pending = false;
  };
  for (int r : connectedRooms) {
    const Room& room = roomAt(r);
    const int sx = room.position.x - levelMinX + p;
    const int sy = room.position.y - levelMinY + p;
    const int W = room.width - 2 * p;
    const int H = room.breadth - 2 * p;
    if (W <= 0 || H <= 0) continue;  // no interior
    // A cell is guarded by its column's entrance-or-exit bit, a hallway bit
    // p + 1 along y in its column, or one at its row p + 1 columns to
    // either side.
    const std::uint64_t rows = H >= 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << H) - 1;
    auto guardedRows = [&](int gx) {
      const std::uint64_t own = hallways[static_cast<std::size_t>(gx)];
      std::uint64_t guard = ends[static_cast<std::size_t>(gx)] | (own << reach) | (own >> reach);
      if (gx - reach >= 0) guard |= hallways[static_cast<std::size_t>(gx - reach)];
      if (gx + reach < xs) guard |= hallways[static_cast<std::size_t>(gx + reach)];
      return (guard >> sy) & rows;
    };
    const int tries = obstacleTries(share, W, H);
    if (columnsFit && generation::wordInteriorApplies(W, H, tries)) {
      // The whole room in words, from the guarded cells to the obstacles.
      std::uint64_t guarded = 0, columnStarts = 0;
      for (int lx = 0; lx < W; ++lx) {
        guarded |= guardedRows(sx + lx) << (lx * H);
        columnStarts |= std::uint64_t(1) << (lx * H);
      }
      if (!guarded) continue;  // nothing drawn
      const int seed = eng::random().range(0, kShuffleSeedBound);
      lastShuffle = {W, H, seed, std::max(tries, 0), true};
      const std::uint64_t kept = generation::wordInteriorTries(W, H, guarded, std::max(tries, 0), seed);
      // The room grid is as the room and hallway marking leaves it: a room
      // that overlaps no other owns every cell of its rectangle (hallways
      // take only empty cells), so only a cell on the rectangle's edge can
      // lie beside another area, and no cell of an interior inside a kept
      // edge. The others take their obstacle without the test.
      const std::uint64_t mayTouch =
          mayBeCut[static_cast<std::size_t>(r)] ? ~std::uint64_t(0)
          : p                                   ? 0
                : columnStarts | columnStarts << (H - 1) | rows | rows << ((W - 1) * H);
      // Cell c = x * H + y: x = c / H as c times 1 / H in 16-bit fixed point
      // (rounded up), shifted down, rather than a division per obstacle;
      // exact for every c < 64 and H < 64.
      const std::uint32_t oneOverH = 65536u / static_cast<std::uint32_t>(H) + 1u;
      auto cellOf = [&](std::uint64_t bits) {
        const int c = std::countr_zero(bits);
        const int lx = static_cast<int>((static_cast<std::uint32_t>(c) * oneOverH) >> 16);
        return Coord(sx + lx, sy + c - lx * H);
      };
      for (std::uint64_t b = kept & ~mayTouch; b; b &= b - 1) {
        const Coord at = cellOf(b);
        lm.levelAddonGrid(at.x, at.y) = TileType::PermanentObstacle;
      }
      if (mayBeCut[static_cast<std::size_t>(r)]) {
        for (std::uint64_t b = kept & mayTouch; b; b &= b - 1) {
          const Coord at = cellOf(b);
          place(r, at.x, at.y);
        }
        continue;
      }
      // A room that overlaps no other looks at its left-out cells at once
      // (see below): its rectangle's cells are its own, and no other room
      // puts obstacles there, so the interior's cells that hold none of its
      // kept obstacles are free floor all along, and a left-out cell joins
      // that floor exactly when one of them lies beside it. A cell takes its
      // obstacle or keeps what it holds as a value: whether it touches
      // another area goes either way from cell to cell.
      const std::uint64_t all = W * H == 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << (W * H)) - 1;
      const std::uint64_t tops = columnStarts << (H - 1);
      char cut = 0;
      for (std::uint64_t b = kept & mayTouch; b; b &= b - 1) {
        const Coord at = cellOf(b);
        const bool leftOut = touchesOtherArea(lm, at.x, at.y);
        // By arithmetic: as a selection GCC makes the read a branch.
        TileType& mark = lm.levelAddonGrid(at.x, at.y);
        const int held = static_cast<int>(mark), obstacle = static_cast<int>(TileType::PermanentObstacle);
        mark = static_cast<TileType>(held + (obstacle - held) * !leftOut);
        const std::uint64_t bit = b & (~b + 1);
        const std::uint64_t beside =
            ((bit & ~tops) << 1 | (bit & ~columnStarts) >> 1 | bit << H | bit >> H) & all & ~kept;
        cut |= leftOut & (beside == 0);
      }
      mayBeCut[static_cast<std::size_t>(r)] |= cut;
      continue;
    }

    std::vector<Coord>& protectedTiles = obstacleBuffers_.protectedTiles;
    protectedTiles.clear();
    if (columnsFit) {
      for (int gx = sx; gx < sx + W; ++gx)
        for (std::uint64_t b = guardedRows(gx); b; b &= b - 1) protectedTiles.push_back({gx - sx, std::countr_zero(b)});
    } else {
      auto hallway = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < xs && y < ys && kind[static_cast<std::size_t>(x) * ys + y] == TileType::Hallway;
      };
      for (int gx = sx; gx < sx + W; ++gx) {
        const TileType* column = kind + static_cast<std::size_t>(gx) * ys;
        for (int gy = sy; gy < sy + H; ++gy) {
          const TileType k = column[gy];
          const bool guarded = k == TileType::Entrance || k == TileType::Exit || hallway(gx - reach, gy) ||
                               hallway(gx, gy - reach) || hallway(gx, gy + reach) || hallway(gx + reach, gy);
          if (guarded) protectedTiles.push_back({gx - sx, gy - sy});
        }
      }
    }

    Grid<bool>& map = obstacleBuffers_.map;
    fillQueue();
    placeObstacles(W, H, protectedTiles, map);
    // The placed cells, in storage order, found eight map bytes (each 0 or
    // 1) of a column at a time: about one cell in four holds an obstacle, so
    // a test per cell would be a branch the processor cannot guess.
    const unsigned char* placed = map.data();
    const std::size_t cells = static_cast<std::size_t>(W) * static_cast<std::size_t>(H);
    for (int lx = 0; lx < W; ++lx) {
      for (int ly = 0; ly < H; ly += 8) {
        const std::uint64_t mine = H - ly >= 8 ? ~std::uint64_t(0) : (std::uint64_t(1) << (8 * (H - ly))) - 1;
        std::uint64_t eight = generation::eightBytes(placed, cells, static_cast<std::size_t>(lx) * H + ly) & mine;
        for (; eight; eight &= eight - 1) place(r, sx + lx, sy + ly + std::countr_zero(eight) / 8);
      }
    }
  }
  fillQueue();

  // The tries keep a room's free floor in one piece with the left-out cells
  // counted as obstacles. Freed, such a cell joins that piece when it lies
  // beside a cell that was free all along; only a room with a freed cell
  // that does not, or a room overlapping another (whose cells and obstacles
  // the tries of the other did not see, marked above), needs a closer look.
  // A room's left-out cells follow one another in the list. (A room listed
  // twice in connectedRooms meets itself in the overlap test above and is
  // looked at closely anyway, so its two runs of cells need not be seen
  // together.)
  for (std::size_t first = 0, end = 0; first < dropped.size(); first = end) {
    const int r = dropped[first].first;
    for (end = first + 1; end < dropped.size() && dropped[end].first == r;) ++end;
    auto wasDropped = [&](int x, int y) {
      for (std::size_t i = first; i < end; ++i)
        if (dropped[i].second.x == x && dropped[i].second.y == y) return true;
      return false;
    };
    for (std::size_t i = first; i < end; ++i) {
      const Coord c = dropped[i].second;
      bool joined = false;
      for (const auto& d : kNeighbours) {
        const int nx = c.x + d[0], ny = c.y + d[1];
        joined = joined || (lm.roomGrid.inside(nx, ny) && lm.roomGrid(nx, ny) == r &&
                            lm.levelAddonGrid(nx, ny) != TileType::PermanentObstacle && !wasDropped(nx, ny));
      }
      if (!joined) mayBeCut[static_cast<std::size_t>(r)] = 1;
    }
  }
  for (int r : connectedRooms)
    if (mayBeCut[static_cast<std::size_t>(r)]) openCutOffFloor(r);
}

void LevelBuilder_01::openCutOffFloor(int r) {
  LevelManager& lm = manager();
  const Room& room = roomAt(r);
  const int x0 = room.position.x - levelMinX, y0 = room.position.y - levelMinY;
  const int W = room.width, H = room.breadth;
  // Local cells of the room's rectangle; only those the room owns count.
  auto owned = [&](int lx, int ly) { return lm.roomGrid(x0 + lx, y0 + ly) == r; };
  auto blocked = [&](int lx, int ly) { return lm.levelAddonGrid(x0 + lx, y0 + ly) == TileType::PermanentObstacle; };

  // Most rooms looked at have their free floor in one piece after all: on a
  // small room that is settled on masks first (a cell's bit at x * H + y),
  // and then nothing is to be done.
  if (W > 0 && H > 0 && W * H <= generation::kFillCellCap) {
    using generation::CellMask;
    CellMask floor = 0;
    for (int lx = 0; lx < W; ++lx)
      for (int ly = 0; ly < H; ++ly) floor |= CellMask(owned(lx, ly) & !blocked(lx, ly)) << (lx * H + ly);
    if (!floor) return;
    const auto low = static_cast<std::uint64_t>(floor);
    const int first = low ? std::countr_zero(low) : 64 + std::countr_zero(static_cast<std::uint64_t>(floor >> 64));
    if (generation::InteriorMasks(W, H).reachable(floor, {first / H, first % H}) == floor) return;
  }

  // Buffers kept between rooms: most levels run this for several rooms.
  Grid<bool>& reached = cutReached_;
  reached.assign(W, H, false);
  std::vector<Coord>& queue = cutQueue_;
  queue.clear();
  // Adds everything reachable from the cells in queue[from..] to reached.
  auto flood = [&](std::size_t from) {
    for (std::size_t head = from; head < queue.size(); ++head) {
      const Coord t = queue[head];
      for (const auto& d : kNeighbours) {
        const int nx = t.x + d[0], ny = t.y + d[1];
        if (!reached.inside(nx, ny) || reached(nx, ny) || !owned(nx, ny) || blocked(nx, ny)) continue;
        reached(nx, ny) = true;
        queue.push_back({nx, ny});
      }
    }
  };
  auto startAt = [&](Coord c) {
    const std::size_t from = queue.size();
    reached(c.x, c.y) = true;
    queue.push_back(c);
    flood(from);
  };

  for (int lx = 0; lx < W; ++lx)
    for (int ly = 0; ly < H; ++ly) {
      if (!owned(lx, ly) || blocked(lx, ly) || reached(lx, ly)) continue;
      if (queue.empty()) {
        startAt({lx, ly});
        continue;
      }
      // A free cell the floor reached so far cannot get to: take away the
      // fewest obstacles between the two (a search where stepping onto an
      // obstacle costs one and onto free floor nothing).
      Grid<int> cost(W, H, DMAX);
      Grid<int> cameFrom(W, H, -1);
      std::deque<Coord> open;
      for (const Coord& c : queue) {
        cost(c.x, c.y) = 0;
        open.push_back(c);
      }
      while (!open.empty()) {
        const Coord t = open.front();
        open.pop_front();
        for (int k = 0; k < 4; ++k) {
          const int nx = t.x + kNeighbours[k][0], ny = t.y + kNeighbours[k][1];
          if (!cost.inside(nx, ny) || !owned(nx, ny)) continue;
          const int step = blocked(nx, ny) ? 1 : 0;
          if (cost(t.x, t.y) + step >= cost(nx, ny)) continue;
          cost(nx, ny) = cost(t.x, t.y) + step;
          cameFrom(nx, ny) = t.x * H + t.y;
          if (step) open.push_back({nx, ny});
          else open.push_front({nx, ny});
        }
      }
      if (cost(lx, ly) == DMAX) {
        // Another room lies between the two parts: they meet through doors.
        startAt({lx, ly});
        continue;
      }
      for (int at = cameFrom(lx, ly); at >= 0 && cost(at / H, at % H) > 0; at = cameFrom(at / H, at % H))
        if (blocked(at / H, at % H)) lm.levelAddonGrid(x0 + at / H, y0 + at % H) = TileType::Empty;
      startAt({lx, ly});
    }
}

Grid<bool> LevelBuilder_01::FindObstaclePositions(int roomSizeX, int roomSizeY, const std::vector<Coord>& protectedTiles) {
  Grid<bool> map;
  placeObstacles(roomSizeX, roomSizeY, protectedTiles, map);
  return map;
}

void LevelBuilder_01::placeObstacles(int roomSizeX, int roomSizeY, const std::vector<Coord>& protectedTiles,
                                     Grid<bool>& map) {
  map.assign(roomSizeX, roomSizeY, false);
  if (protectedTiles.empty()) return;
  const int n = obstacleTries(obstacleShare(manager()), roomSizeX, roomSizeY);
  if (generation::wordInteriorApplies(roomSizeX, roomSizeY, n)) {
    std::uint64_t guarded = 0;
    for (const Coord& c : protectedTiles) guarded |= std::uint64_t(1) << (c.x * roomSizeY + c.y);
    const int shuffleSeed = eng::random().range(0, kShuffleSeedBound);
    const int tries = std::max(n, 0);
    for (std::uint64_t kept = generation::wordInteriorTries(roomSizeX, roomSizeY, guarded, tries, shuffleSeed); kept;
         kept &= kept - 1) {
      const int c = std::countr_zero(kept);
      map(c / roomSizeY, c % roomSizeY) = true;
    }
    queueShuffledCells(shuffledTileCoords, shuffleCells_, roomSizeX, roomSizeY, shuffleSeed, tries);
    return;
  }
  const Coord anchor = protectedTiles.front();
  Grid<bool>& isProtected = protectedCells_;
  isProtected.assign(roomSizeX, roomSizeY, false);
  for (const Coord& c : protectedTiles) isProtected(c.x, c.y) = true;

  // Shuffled as the tries take the cells: they take about a quarter. No
  // copy either: the next room refills the old storage.
  queueShuffledCells(shuffledTileCoords, shuffleCells_, roomSizeX, roomSizeY,
                     eng::random().range(0, kShuffleSeedBound), 0);
  if (n < 1) return;

  // Each try puts an obstacle on the next shuffled cell and keeps it when the
  // cell is not protected, not the anchor, and the free floor stays in one piece.
  // At most one try per cell unless the tries outnumber the cells.
  generation::runObstacleTries(*this, map, isProtected, anchor, n, shuffledTileCoords);
}

Coord LevelBuilder_01::GetRandomCoord() { return shuffledTileCoords.next(); }

bool LevelBuilder_01::MapIsFullyAccessible(const Grid<bool>& obstacleMap, int currentObstacleCount, Coord mapCenter,
                                           int levelSizeX, int levelSizeY) {
  using generation::CellMask;
  if (levelSizeX * levelSizeY <= generation::kFillCellCap && !obstacleMap(mapCenter.x, mapCenter.y)) {
    const generation::InteriorMasks m(levelSizeX, levelSizeY);
    CellMask free = 0;
    for (int x = 0; x < levelSizeX; ++x)
      for (int y = 0; y < levelSizeY; ++y)
        if (!obstacleMap(x, y)) free |= m.bit(x, y);
    if (generation::maskFillApplies(levelSizeX, levelSizeY, generation::popcount(free)))
      return generation::popcount(m.reachable(free, mapCenter)) == levelSizeX * levelSizeY - currentObstacleCount;
  }
  if (mapFlags.xSize() == levelSizeX && mapFlags.ySize() == levelSizeY)
    mapFlags.fill(false);
  else
    mapFlags = Grid<bool>(levelSizeX, levelSizeY, false);
  // First in, first out, over a reused buffer read from the front.
  fillQueue_.clear();
  fillQueue_.push_back(mapCenter);
  mapFlags(mapCenter.x, mapCenter.y) = true;
  int reached = 1;
  int taken = 0;
  // The fill takes at most kFillCellCap cells from its queue, so interiors
  // whose free cells cannot all be reached within that many steps refuse
  // every obstacle.
  for (std::size_t head = 0; head < fillQueue_.size() && taken < generation::kFillCellCap; ++head) {
    const Coord t = fillQueue_[head];
    ++taken;
    for (const auto& d : kNeighbours) {
      const int nx = t.x + d[0], ny = t.y + d[1];
      if (nx < 0 || ny < 0 || nx >= levelSizeX || ny >= levelSizeY) continue;
      if (mapFlags(nx, ny) || obstacleMap(nx, ny)) continue;
      mapFlags(nx, ny) = true;
      fillQueue_.push_back({nx, ny});
      ++reached;
    }
  }
  return reached == levelSizeX * levelSizeY - currentObstacleCount;
}

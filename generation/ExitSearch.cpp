// The exit search: the exit in the first connected room (by index) that the
// entrance reaches, found with the distances from the entrance over the
// passable cells or, without them, by a flood that only decides reaching.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include "generation/KindBits.h"
#include "generation/LevelBuilder_01.h"
#include "generation/LevelManager.h"

void LevelBuilder_01::resetSearchGrids() {
  LevelManager& lm = manager();
  if (exitDistances) {
    dijkstraVisitedTiles.assign(lm.xSize, lm.ySize, false);
    dijkstraDistances.assign(lm.xSize, lm.ySize, DMAX);
  } else {
    dijkstraVisitedTiles = Grid<bool>();
    dijkstraDistances = Grid<int>();
  }
}

const std::vector<Coord>& LevelBuilder_01::exitCandidates() {
  // The rooms by index. The hallway stage lists them so already; only a
  // list set by hand needs the sorted copy.
  std::vector<int>& order = searchBuffers_.order;
  const std::vector<int>* rooms = &connectedRooms;
  if (!std::is_sorted(connectedRooms.begin(), connectedRooms.end())) {
    order = connectedRooms;
    std::sort(order.begin(), order.end());
    rooms = &order;
  }
  std::vector<Coord>& out = searchBuffers_.candidates;
  out.clear();
  for (int r : *rooms) {
    if (r == entranceRoomIndex) continue;
    const Coord c = roomCentre(roomAt(r));
    // Rooms left overlapping can share their centre with the entrance room;
    // the exit there would take the place of the entrance.
    if (c != entranceCoord) out.push_back(c);
  }
  return out;
}

bool LevelBuilder_01::FindExitTile() {
  LevelManager& lm = manager();
  resetSearchGrids();
  const std::vector<Coord>& candidates = exitCandidates();
  if (!exitDistances) {
    const int first = exitFlood_.firstReached(lm.levelGrid, entranceCoord, candidates);
    if (first < 0) return false;
    exitCoord = candidates[static_cast<std::size_t>(first)];
    return true;
  }
  const int xs = lm.xSize, ys = lm.ySize;
  // Breadth first from the entrance over the cells as stored (x outer, y
  // inner): a step along y is one cell on, a step along x ys cells on.
  const TileType* kind = lm.levelGrid.cells().data();
  int* distance = dijkstraDistances.data();
  unsigned char* visited = dijkstraVisitedTiles.data();
  std::vector<Coord>& queue = tilesToVisit;
  queue.clear();
  const int start = entranceCoord.x * ys + entranceCoord.y;
  visited[start] = true;
  distance[start] = 0;
  if (ys <= 64) {
    searchByColumns();
  } else {
    // The queue is read from the front.
    auto passable = [](TileType k) {
      return k != TileType::Empty && k != TileType::PermanentObstacle && k != TileType::Wall;
    };
    queue.push_back(entranceCoord);
    for (std::size_t head = 0; head < queue.size(); ++head) {
      const int x = queue[head].x, y = queue[head].y;
      const int at = x * ys + y;
      const int next = distance[at] + 1;
      auto visit = [&](bool inside, int n, int nx, int ny) {
        if (!inside || visited[n] || !passable(kind[n])) return;
        distance[n] = next;
        visited[n] = true;
        queue.push_back({nx, ny});
      };
      // The four neighbours in the order -x, -y, +y, +x, as the search is written.
      visit(x > 0, at - ys, x - 1, y);
      visit(y > 0, at - 1, x, y - 1);
      visit(y < ys - 1, at + 1, x, y + 1);
      visit(x < xs - 1, at + ys, x + 1, y);
    }
    queue.clear();
  }
  for (const Coord c : candidates)
    if (dijkstraDistances.inside(c.x, c.y) && dijkstraDistances(c.x, c.y) < DMAX) {
      exitCoord = c;
      return true;
    }
  return false;
}

void LevelBuilder_01::searchByColumns() {
  // The search in rings of equal distance, a column of cells to a word: the
  // next ring is every passable, unvisited cell beside the ring before. The
  // ring lies within the columns lo..hi, which the next ring widens by one
  // at most. This gives each cell the distance the search cell by cell does.
  // A reached cell gets its visited flag where it gets its distance: the
  // flags start cleared (FindExitTile), so no pass over the whole grid sets
  // them afterwards.
  LevelManager& lm = manager();
  const int xs = lm.xSize, ys = lm.ySize;
  int* distance = dijkstraDistances.data();
  unsigned char* visited = dijkstraVisitedTiles.data();
  std::vector<std::uint64_t>& passable = searchBuffers_.passable;
  std::vector<std::uint64_t>& seen = searchBuffers_.seen;
  std::vector<std::uint64_t>& ring = searchBuffers_.ring;
  std::vector<std::uint64_t>& next = searchBuffers_.next;
  passable.resize(static_cast<std::size_t>(xs));
  generation::openColumnWords(lm.levelGrid, searchBuffers_.blocking, passable.data());
  seen.assign(static_cast<std::size_t>(xs), 0);
  // An empty column on either side: ringAt[-1] and ringAt[xs].
  ring.assign(static_cast<std::size_t>(xs) + 2, 0);
  next.assign(static_cast<std::size_t>(xs), 0);
  // Plain pointers: the distance writes must not make the compiler read the
  // vectors' bounds again.
  std::uint64_t* const seenAt = seen.data();
  std::uint64_t* const ringAt = ring.data() + 1;
  std::uint64_t* const nextAt = next.data();
  const std::uint64_t* const passableAt = passable.data();
  seenAt[entranceCoord.x] = ringAt[entranceCoord.x] = std::uint64_t(1) << entranceCoord.y;
  if (xs <= 64) {
    ringsOverActiveColumns();
  } else {
    int lo = entranceCoord.x, hi = entranceCoord.x;
    for (int d = 1; lo <= hi; ++d) {
      const int from = std::max(lo - 1, 0), to = std::min(hi + 1, xs - 1);
      for (int x = from; x <= to; ++x) {
        const std::uint64_t beside = (ringAt[x] << 1) | (ringAt[x] >> 1) | ringAt[x - 1] | ringAt[x + 1];
        nextAt[x] = beside & passableAt[x] & ~seenAt[x];
      }
      lo = xs;
      hi = -1;
      for (int x = from; x <= to; ++x) {
        const std::uint64_t reached = nextAt[x];
        ringAt[x] = reached;
        if (!reached) continue;
        seenAt[x] |= reached;
        lo = std::min(lo, x);
        hi = std::max(hi, x);
        int* const column = distance + static_cast<std::size_t>(x) * ys;
        unsigned char* const flags = visited + static_cast<std::size_t>(x) * ys;
        for (std::uint64_t b = reached; b; b &= b - 1) {
          column[std::countr_zero(b)] = d;
          flags[std::countr_zero(b)] = true;
        }
      }
    }
  }
}

void LevelBuilder_01::ringsOverActiveColumns() {
  // The rings of searchByColumns on a grid of at most 64 columns, the
  // columns that hold part of a ring kept as the bits of a word: a ring in a
  // hallway or across a room takes a few columns of a wide span, and only
  // those and their neighbours are looked at for the next ring.
  const int xs = manager().xSize, ys = manager().ySize;
  int* const distance = dijkstraDistances.data();
  unsigned char* const visited = dijkstraVisitedTiles.data();
  std::uint64_t* const seenAt = searchBuffers_.seen.data();
  std::uint64_t* const ringAt = searchBuffers_.ring.data() + 1;  // see searchByColumns
  const std::uint64_t* const passableAt = searchBuffers_.passable.data();
  const std::uint64_t columns = xs >= 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << xs) - 1;
  std::uint64_t* const nextAt = searchBuffers_.next.data();
  std::uint64_t active = std::uint64_t(1) << entranceCoord.x;
  for (int d = 1; active; ++d) {
    const std::uint64_t near = (active | (active << 1) | (active >> 1)) & columns;
    std::uint64_t grown = 0;
    // ringAt[-1] and ringAt[xs] are the empty columns outside the grid.
    for (std::uint64_t c = near; c; c &= c - 1) {
      const int x = std::countr_zero(c);
      const std::uint64_t r = ringAt[x];
      const std::uint64_t reached = ((r << 1) | (r >> 1) | ringAt[x - 1] | ringAt[x + 1]) & passableAt[x] & ~seenAt[x];
      nextAt[x] = reached;
      grown |= std::uint64_t(reached != 0) << x;
    }
    for (std::uint64_t c = near; c; c &= c - 1) {
      const int x = std::countr_zero(c);
      ringAt[x] = nextAt[x];
      seenAt[x] |= nextAt[x];
    }
    for (std::uint64_t c = grown; c; c &= c - 1) {
      const int x = std::countr_zero(c);
      int* const column = distance + static_cast<std::size_t>(x) * ys;
      unsigned char* const flags = visited + static_cast<std::size_t>(x) * ys;
      // A ring meets a column in one or two cells nearly always (a front
      // spreading from one cell crosses each column at most twice while it
      // meets no walls): the first cell, the second where there is one, else
      // the first again, and a loop for the rest. The second index is
      // computed without a condition (the lowest bit of the rest, or of the
      // first's bit when nothing is left), so that no branch decides it.
      std::uint64_t b = nextAt[x];
      const int first = std::countr_zero(b);
      b &= b - 1;
      const int second = std::countr_zero(b | (std::uint64_t(b == 0) << first));
      column[first] = column[second] = d;
      flags[first] = flags[second] = true;
      for (b &= b - 1; b; b &= b - 1) {
        column[std::countr_zero(b)] = d;
        flags[std::countr_zero(b)] = true;
      }
    }
    active = grown;
  }
}

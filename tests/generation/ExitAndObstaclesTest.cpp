// The exit search and the obstacle rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>

#include "LevelFixture.h"
#include "generation/ColumnFlood.h"
#include "generation/Utility.h"

namespace {
// Tests the level builder's obstacle placement and exit search by setting its fields directly and
// reading back the grids, coordinates and random state it leaves. Properties such as open passages
// are checked over many seeds, while the last two tests compare results with plain
// reimplementations built on boundedFill. The builder draws from the global eng::random(), so
// tests seed it before the call and, where the exact draws matter, follow it with a second
// generator of the same seed. The fixture's helpers judge a finished map: one flood-fills it
// without a limit, the other counts its obstacles.
class ObstacleFixture : public LevelFixture {
 protected:
  // Every free cell of an interior is reachable from the anchor.
  static bool freeCellsConnected(const Grid<bool>& map, Coord anchor) {
    Grid<bool> seen(map.xSize(), map.ySize(), false);
    std::deque<Coord> q{anchor};
    seen(anchor.x, anchor.y) = true;
    // The anchor counts as reached from the start, so it must be a free cell; on an obstacle the
    // two totals would not describe the same cells.
    int reached = 1, free = 0;
    for (int x = 0; x < map.xSize(); ++x)
      for (int y = 0; y < map.ySize(); ++y) free += map(x, y) ? 0 : 1;
    while (!q.empty()) {
      Coord t = q.front();
      q.pop_front();
      const int d[4][2] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};
      for (auto& s : d) {
        int nx = t.x + s[0], ny = t.y + s[1];
        if (!map.inside(nx, ny) || seen(nx, ny) || map(nx, ny)) continue;
        // Marking a cell as it enters the queue keeps it from being queued and counted again
        // through another neighbour.
        seen(nx, ny) = true;
        ++reached;
        q.push_back({nx, ny});
      }
    }
    return reached == free;
  }
  static int count(const Grid<bool>& map) {
    int n = 0;
    for (int x = 0; x < map.xSize(); ++x)
      for (int y = 0; y < map.ySize(); ++y) n += map(x, y) ? 1 : 0;
    return n;
  }
};
}  // namespace

TEST_F(ObstacleFixture, FillLimitKeepsLargeInteriorsClear) {
  // 100 percent gives as many tries as cells, so an empty map means that the tries were refused,
  // not that none were made. The first two sizes have 121 and 132 cells, more than a fill limited
  // to 100 cells can cover.
  manager->percentageObstacles = 100;
  struct Case {
    int w, h;
    bool canHoldObstacles;
  } cases[] = {{11, 11, false}, {12, 11, false}, {10, 10, true}, {6, 4, true}, {3, 3, true}};
  for (const auto& c : cases) {
    for (int seed = 0; seed < 5; ++seed) {
      eng::random().setSeed(seed);
      auto map = builder->FindObstaclePositions(c.w, c.h, {{0, 0}});
      if (!c.canHoldObstacles) {
        EXPECT_EQ(count(map), 0) << c.w << "x" << c.h;
      } else {
        EXPECT_GT(count(map), 0) << c.w << "x" << c.h;
        EXPECT_FALSE(map(0, 0));
        EXPECT_TRUE(freeCellsConnected(map, {0, 0})) << c.w << "x" << c.h << " seed " << seed;
      }
    }
  }
}

TEST_F(ObstacleFixture, ProtectedCellsStayFreeAndPassagesStayOpen) {
  manager->percentageObstacles = 100;
  // The first guarded cell is also where the connectivity check below starts.
  const std::vector<Coord> guarded{{0, 2}, {4, 2}, {2, 0}};
  for (int seed = 0; seed < 40; ++seed) {
    eng::random().setSeed(seed);
    auto map = builder->FindObstaclePositions(5, 5, guarded);
    for (const Coord& c : guarded) EXPECT_FALSE(map(c.x, c.y));
    EXPECT_TRUE(freeCellsConnected(map, guarded[0]));
  }
  // A one-cell-wide corridor: an obstacle may only shorten it from the far end.
  for (int seed = 0; seed < 40; ++seed) {
    eng::random().setSeed(seed);
    // An obstacle at x = 3 with 4 and 5 still free would cut them off from x = 0 and is refused;
    // once 5 and then 4 are blocked, it can be placed.
    auto map = builder->FindObstaclePositions(6, 1, {{0, 0}});
    bool seenObstacle = false;
    for (int x = 0; x < 6; ++x) {
      if (map(x, 0)) {
        seenObstacle = true;
      } else {
        EXPECT_FALSE(seenObstacle) << "a free cell behind an obstacle, seed " << seed;
      }
    }
  }
}

TEST_F(ObstacleFixture, TriesAndDraws) {
  manager->percentageObstacles = 25;
  // No protected cell: no obstacles and nothing drawn.
  eng::random().setSeed(9);
  // Equal states before and after the call show that no number was drawn.
  auto before = eng::random().state();
  EXPECT_EQ(count(builder->FindObstaclePositions(5, 5, {})), 0);
  EXPECT_EQ(eng::random().state(), before);

  // 2 x 1 at 25 percent: no try, but the shuffle seed is still drawn.
  eng::Random probe(9);
  // A quarter of 2 cells truncates to 0 tries. The probe makes the one expected draw, so the two
  // states agree if the builder drew just that.
  probe.range(0, 10000);
  EXPECT_EQ(count(builder->FindObstaclePositions(2, 1, {{0, 0}})), 0);
  EXPECT_EQ(eng::random().state(), probe.state());

  // 5 x 3 at 25 percent: truncate(3.75) = 3 tries, each taking one shuffled cell.
  eng::random().setSeed(21);
  eng::Random copy(21);
  std::vector<Coord> cells;
  // The list has to start in the builder's own order, x outside and y inside, since the shuffle
  // permutes positions.
  for (int x = 0; x < 5; ++x)
    for (int y = 0; y < 3; ++y) cells.push_back({x, y});
  Utility::ShuffleArray(cells, copy.range(0, 10000));
  builder->FindObstaclePositions(5, 3, {{0, 0}});
  // Each try moves the front cell to the back, accepted or not, so after three tries cells[3]
  // leads and cells[2] is last.
  EXPECT_EQ(builder->shuffledTileCoords.front(), cells[3]);
  EXPECT_EQ(builder->shuffledTileCoords.back(), cells[2]);
}

namespace {
// A level drawn as text, highest row last: M main room, S standard room,
// H hallway, E entrance, a digit a standard room of that index, '.' empty.
// Rooms are listed separately.
void paint(LevelManager& lm, const std::vector<std::string>& rows) {
  lm.xSize = static_cast<int>(rows[0].size());
  lm.ySize = static_cast<int>(rows.size());
  lm.levelGrid = Grid<TileType>(lm.xSize, lm.ySize, TileType::Empty);
  lm.levelAddonGrid = Grid<TileType>(lm.xSize, lm.ySize, TileType::Empty);
  lm.roomGrid = Grid<int>(lm.xSize, lm.ySize, -1);
  for (int y = 0; y < lm.ySize; ++y)
    for (int x = 0; x < lm.xSize; ++x) {
      char c = rows[std::size_t(y)][std::size_t(x)];
      const bool digit = c >= '0' && c <= '9';
      lm.levelGrid(x, y) = c == 'M' ? TileType::MainRoom
                           : c == 'S' || digit ? TileType::StandardRoom
                           : c == 'H' ? TileType::Hallway
                           : c == 'E' ? TileType::Entrance
                                      : TileType::Empty;
      // Letter room cells belong to room 0, hallway cells to an area past
      // the ten digit rooms.
      if (c != '.') lm.roomGrid(x, y) = digit ? c - '0' : c == 'H' ? 10 : 0;
    }
}
}  // namespace

// With the distances and without them (the flood that only decides
// reaching): the same exits.
TEST_F(ObstacleFixture, ExitIsTheLowestReachableOtherRoom) {
  for (const bool distances : {true, false}) {
    SCOPED_TRACE(distances ? "with distances" : "without distances");
    builder->exitDistances = distances;
    //            0         1         2
    //            0123456789012345678901234
    paint(*manager, {".........................",
                     ".SSS.......MMM.HHHHH.SSS.",
                     ".SSS.......MEMHH...HHSSS.",
                     ".SSS.......MMM.......SSS.",
                     "........................."});
    // Room 0 (left) is cut off; room 2 (right) is far but reachable; room 1 holds the entrance.
    builder->roomList = {Room(0, {1, 1}, 3, 3, false), Room(1, {11, 1}, 3, 3, false), Room(2, {21, 1}, 3, 3, false)};
    builder->connectedRooms = {0, 1, 2};
    builder->levelMinX = builder->levelMinY = 0;
    builder->entranceRoomIndex = 1;
    builder->entranceCoord = {12, 2};
    builder->exitCoord = {-1, -1};
    EXPECT_TRUE(builder->FindExitTile());
    EXPECT_EQ(builder->exitCoord, Coord(22, 2));
    if (distances) {
      EXPECT_EQ(builder->dijkstraDistances(12, 2), 0);
      EXPECT_EQ(builder->dijkstraDistances(22, 2), 12);
      EXPECT_EQ(builder->dijkstraDistances(2, 2), LevelBuilder_01::DMAX);
    } else {
      EXPECT_TRUE(builder->dijkstraDistances.empty());
      EXPECT_TRUE(builder->dijkstraVisitedTiles.empty());
    }

    // Join room 0 as well: it now wins, being the lowest index, though nearer rooms exist.
    manager->levelGrid(4, 2) = TileType::Hallway;
    for (int x = 5; x < 11; ++x) manager->levelGrid(x, 2) = TileType::Hallway;
    EXPECT_TRUE(builder->FindExitTile());
    EXPECT_EQ(builder->exitCoord, Coord(2, 2));

    // A room left on top of the entrance room, sharing its centre, cannot
    // take the exit: the next reachable room does.
    builder->roomList[0] = Room(0, {11, 1}, 3, 3, false);
    EXPECT_TRUE(builder->FindExitTile());
    EXPECT_EQ(builder->exitCoord, Coord(22, 2));

    // Nothing else reachable: no exit, the old coordinate stays.
    paint(*manager, {".....", ".MEM.", "....."});
    builder->roomList = {Room(0, {1, 1}, 1, 3, false)};
    builder->connectedRooms = {0};
    builder->entranceRoomIndex = 0;
    builder->entranceCoord = {2, 1};
    EXPECT_FALSE(builder->FindExitTile());
    EXPECT_EQ(builder->exitCoord, Coord(22, 2));
  }
}

// The search's distances against a plain breadth-first search, on grids of
// random floor with walls and obstacles, columns of up to a word and longer,
// up to 64 columns and more; and the flood without distances against the
// same search, on lists of target cells (some outside the grid).
TEST_F(ObstacleFixture, ExitSearchDistancesAreBreadthFirst) {
  const TileType kinds[] = {TileType::Empty,  TileType::Empty,         TileType::MainRoom,
                            TileType::Hallway, TileType::Wall,         TileType::PermanentObstacle,
                            TileType::Exit,   TileType::StandardRoom,  TileType::Door};
  eng::Random rng(5);
  for (auto [W, H] : {std::pair{1, 1}, {7, 5}, {40, 41}, {30, 64}, {64, 64}, {70, 12}, {20, 65}, {3, 130}}) {
    for (int round = 0; round < 6; ++round) {
      manager->xSize = W;
      manager->ySize = H;
      manager->levelGrid = Grid<TileType>(W, H, TileType::Empty);
      for (int x = 0; x < W; ++x)
        // Odd rounds without the empty kinds: more open cells, larger regions.
        for (int y = 0; y < H; ++y) manager->levelGrid(x, y) = kinds[rng.range(round % 2 == 0 ? 0 : 2, 9)];
      builder->entranceCoord = {rng.range(0, W), rng.range(0, H)};
      builder->connectedRooms.clear();
      builder->FindExitTile();

      Grid<int> want(W, H, LevelBuilder_01::DMAX);
      std::deque<Coord> q{builder->entranceCoord};
      want(builder->entranceCoord.x, builder->entranceCoord.y) = 0;
      while (!q.empty()) {
        const Coord t = q.front();
        q.pop_front();
        for (const Coord d : {Coord{-1, 0}, Coord{0, -1}, Coord{0, 1}, Coord{1, 0}}) {
          const int nx = t.x + d.x, ny = t.y + d.y;
          if (!want.inside(nx, ny) || want(nx, ny) != LevelBuilder_01::DMAX) continue;
          const TileType k = manager->levelGrid(nx, ny);
          if (k == TileType::Empty || k == TileType::Wall || k == TileType::PermanentObstacle) continue;
          want(nx, ny) = want(t.x, t.y) + 1;
          q.push_back({nx, ny});
        }
      }
      for (int x = 0; x < W; ++x)
        for (int y = 0; y < H; ++y) {
          ASSERT_EQ(builder->dijkstraDistances(x, y), want(x, y)) << W << "x" << H << " round " << round << " at " << x << ", " << y;
          ASSERT_EQ(bool(builder->dijkstraVisitedTiles(x, y)), want(x, y) != LevelBuilder_01::DMAX);
        }
      generation::ColumnFlood flood;
      for (int list = 0; list < 8; ++list) {
        std::vector<Coord> targets;
        for (int i = rng.range(0, 6); i >= 0; --i) targets.push_back({rng.range(-1, W + 1), rng.range(-1, H + 1)});
        int first = -1;
        for (std::size_t i = 0; i < targets.size() && first < 0; ++i)
          if (want.inside(targets[i].x, targets[i].y) && want(targets[i].x, targets[i].y) != LevelBuilder_01::DMAX)
            first = static_cast<int>(i);
        ASSERT_EQ(flood.firstReached(manager->levelGrid, builder->entranceCoord, targets), first)
            << W << "x" << H << " round " << round << " list " << list;
      }
    }
  }
}

// Long straight runs, where the flood must carry a whole run at once: along
// a column within a word and across words (up and down), and along a row
// across the words of columns still to be grown; a blocked cell stops it.
TEST(ColumnFlood, FillsLongRunsEndToEnd) {
  struct Case {
    int W, H;
    Coord start, target;
    Coord blocked;  // (-1, -1): none
    bool reached;
  };
  const Case cases[] = {
      {1, 64, {0, 63}, {0, 0}, {-1, -1}, true},     {1, 64, {0, 0}, {0, 63}, {-1, -1}, true},
      {1, 130, {0, 129}, {0, 0}, {-1, -1}, true},   {1, 130, {0, 0}, {0, 129}, {-1, -1}, true},
      {2, 130, {1, 70}, {0, 2}, {-1, -1}, true},    {1, 130, {0, 129}, {0, 0}, {0, 64}, false},
      {130, 1, {129, 0}, {0, 0}, {-1, -1}, true},   {130, 1, {0, 0}, {129, 0}, {-1, -1}, true},
      {130, 1, {129, 0}, {0, 0}, {63, 0}, false},
  };
  generation::ColumnFlood flood;
  for (const Case& c : cases) {
    Grid<TileType> level(c.W, c.H, TileType::Hallway);
    if (c.blocked.x >= 0) level(c.blocked.x, c.blocked.y) = TileType::Wall;
    const std::vector<Coord> targets{c.target};
    EXPECT_EQ(flood.firstReached(level, c.start, targets), c.reached ? 0 : -1)
        << c.W << "x" << c.H << " from " << c.start.x << ", " << c.start.y << " to " << c.target.x << ", " << c.target.y;
  }
}

TEST_F(ObstacleFixture, ProtectedCellsFaceHallwayOpenings) {
  // A 5 x 3 standard room with a hallway entering its left side at y = 2, and
  // the exit in its middle. Full obstacle tries everywhere.
  paint(*manager, {".......",
                   ".SSSSS.",
                   "HSSSSS.",
                   ".SSSSS.",
                   "......."});
  // Set after painting because paint has no letter for an exit.
  manager->levelGrid(3, 2) = TileType::Exit;
  manager->percentageObstacles = 100;
  builder->roomList = {Room(0, {1, 1}, 3, 5, false)};
  builder->connectedRooms = {0};
  builder->levelMinX = builder->levelMinY = 0;
  for (int seed = 0; seed < 30; ++seed) {
    // Starting from an empty grid makes sure that the marks read below come from this seed.
    manager->levelAddonGrid.fill(TileType::Empty);
    eng::random().setSeed(seed);
    builder->CalculateAndMarkObstacles();
    EXPECT_EQ(manager->levelAddonGrid(1, 2), TileType::Empty) << "the cell before the opening";
    EXPECT_EQ(manager->levelAddonGrid(3, 2), TileType::Empty) << "the exit, also in a standard room";
  }
  // With the outer ring protected the ring stays free and the guard moves one cell in.
  manager->protectOuterEdgeOfRooms = true;
  for (int seed = 0; seed < 30; ++seed) {
    manager->levelAddonGrid.fill(TileType::Empty);
    eng::random().setSeed(seed);
    builder->CalculateAndMarkObstacles();
    // The ring is x = 1 and 5 and y = 1 and 3, which leaves the three cells (2..4, 2) for
    // obstacles.
    for (int x = 1; x <= 5; ++x)
      for (int y = 1; y <= 3; ++y)
        if (x == 1 || x == 5 || y == 1 || y == 3) {
          EXPECT_EQ(manager->levelAddonGrid(x, y), TileType::Empty);
        }
  }
}

namespace {
// The connectivity test as written: a queue fill from the anchor that takes
// at most 100 cells.
bool boundedFill(const Grid<bool>& map, int obstacles, Coord anchor, int W, int H) {
  Grid<bool> flags(W, H, false);
  std::deque<Coord> q{anchor};
  flags(anchor.x, anchor.y) = true;
  // Cells count as reached when queued and as taken when removed, so reached can pass 100. On an
  // open 11 x 11 grid, a fill from a corner stops with 106 of 121 cells reached and returns false.
  int reached = 1, taken = 0;
  while (!q.empty() && taken < 100) {
    Coord t = q.front();
    q.pop_front();
    ++taken;
    // When the limit cuts a fill short, the order of the neighbours can decide which cells were
    // still reached, so it can affect the result.
    const int d[4][2] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};
    for (auto& s : d) {
      int nx = t.x + s[0], ny = t.y + s[1];
      if (nx < 0 || ny < 0 || nx >= W || ny >= H || flags(nx, ny) || map(nx, ny)) continue;
      flags(nx, ny) = true;
      q.push_back({nx, ny});
      ++reached;
    }
  }
  // The obstacles argument must equal the number of blocked cells in map, or a connected map fails
  // the comparison.
  return reached == W * H - obstacles;
}
}  // namespace

TEST_F(ObstacleFixture, ConnectivityTestMatchesTheBoundedFill) {
  eng::Random rng(17);
  // The sizes lie on both sides of the limit: 11 x 9 has 99 cells, 10 x 10 and 1 x 100 have
  // exactly 100, and 11 x 10 has 110.
  const int sizes[][2] = {{1, 1}, {2, 1}, {3, 3}, {5, 4}, {10, 10}, {11, 9}, {11, 10}, {12, 12}, {1, 100}};
  for (auto& sz : sizes) {
    const int W = sz[0], H = sz[1];
    for (int trial = 0; trial < 300; ++trial) {
      Grid<bool> map(W, H, false);
      int obstacles = 0;
      // A density drawn per trial gives nearly open maps as well as broken-up ones.
      const float density = rng.value() * 0.5f;
      for (int x = 0; x < W; ++x)
        for (int y = 0; y < H; ++y)
          if (rng.value() < density) {
            map(x, y) = true;
            ++obstacles;
          }
      Coord anchor(rng.range(0, W), rng.range(0, H));
      // The fill starts here, so the cell is cleared, and the count is lowered with it to stay
      // true to the map.
      if (map(anchor.x, anchor.y)) {
        map(anchor.x, anchor.y) = false;
        --obstacles;
      }
      ASSERT_EQ(builder->MapIsFullyAccessible(map, obstacles, anchor, W, H), boundedFill(map, obstacles, anchor, W, H))
          << W << "x" << H << " trial " << trial;
    }
  }
}

TEST_F(ObstacleFixture, ObstaclePlacementMatchesTheTriesAsWritten) {
  // The tries with the bounded fill, for comparison with the builder's result.
  auto reference = [&](int W, int H, const std::vector<Coord>& guarded, eng::Random rng) {
    Grid<bool> map(W, H, false);
    if (guarded.empty()) return map;
    Grid<bool> isGuarded(W, H, false);
    for (auto c : guarded) isGuarded(c.x, c.y) = true;
    const int n = int(manager->percentageObstacles / 100.0f * float(W * H));
    std::vector<Coord> cells;
    for (int x = 0; x < W; ++x)
      for (int y = 0; y < H; ++y) cells.push_back({x, y});
    Utility::ShuffleArray(cells, rng.range(0, 10000));
    std::deque<Coord> queue(cells.begin(), cells.end());
    int count = 0;
    for (int i = 0; i < n; ++i) {
      Coord c = queue.front();
      queue.pop_front();
      queue.push_back(c);
      map(c.x, c.y) = true;
      if (!isGuarded(c.x, c.y) && !(c == guarded[0]) && boundedFill(map, count + 1, guarded[0], W, H))
        ++count;
      else
        map(c.x, c.y) = false;
    }
    return map;
  };
  for (float pct : {25.0f, 60.0f, 100.0f, 250.0f}) {
    manager->percentageObstacles = pct;
    // Interiors of one word (up to 64 cells, columns up to 63 long), of up
    // to 100 cells, and larger.
    for (auto [W, H] : {std::pair{5, 3}, {8, 8}, {7, 9}, {2, 32}, {1, 63}, {32, 2}, {1, 64}, {10, 10}, {11, 10}, {3, 12}}) {
      for (int seed = 0; seed < 20; ++seed) {
        const std::vector<Coord> guarded{{0, 1}, {W - 1, H / 2}};
        eng::random().setSeed(seed);
        eng::Random copy(seed);
        auto got = builder->FindObstaclePositions(W, H, guarded);
        auto want = reference(W, H, guarded, copy);
        for (int x = 0; x < W; ++x)
          for (int y = 0; y < H; ++y)
            ASSERT_EQ(got(x, y), want(x, y)) << pct << "% " << W << "x" << H << " seed " << seed;
      }
    }
  }
}

namespace {
// Connected parts of the free floor a room owns in the level's grids.
int floorParts(const LevelManager& lm, int room) {
  Grid<bool> seen(lm.xSize, lm.ySize, false);
  auto free = [&](int x, int y) {
    return lm.roomGrid.inside(x, y) && lm.roomGrid(x, y) == room && lm.levelAddonGrid(x, y) != TileType::PermanentObstacle;
  };
  int parts = 0;
  for (int x = 0; x < lm.xSize; ++x)
    for (int y = 0; y < lm.ySize; ++y) {
      if (!free(x, y) || seen(x, y)) continue;
      ++parts;
      std::deque<Coord> q{{x, y}};
      seen(x, y) = true;
      while (!q.empty()) {
        const Coord t = q.front();
        q.pop_front();
        for (const auto& d : {Coord{-1, 0}, Coord{0, -1}, Coord{0, 1}, Coord{1, 0}})
          if (free(t.x + d.x, t.y + d.y) && !seen(t.x + d.x, t.y + d.y)) {
            seen(t.x + d.x, t.y + d.y) = true;
            q.push_back({t.x + d.x, t.y + d.y});
          }
      }
    }
  return parts;
}
}  // namespace

TEST_F(ObstacleFixture, CellsWhereRoomsMeetStayFree) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    std::vector<Room> rooms;
    std::vector<Coord> contact;  // room 0's cells beside room 1's
  };
  const std::vector<Case> cases = {
      // Room 0 touches room 1 along x = 3 | 4; a hallway opens room 0 at (0, 2).
      {"touching",
       {".......",
        ".00011.",
        "H00011.",
        ".00011.",
        "......."},
       {Room(0, {1, 1}, 3, 3, false), Room(1, {4, 1}, 3, 2, false)},
       {{3, 1}, {3, 2}, {3, 3}}},
      // Room 1 overlaps room 0 and, marked later, owns the shared cells
      // (3, 2) and (3, 3): room 0's cell (2, 2), inside its rectangle's
      // edge, lies beside room 1 too.
      {"overlapping",
       {".......",
        ".000...",
        "H00111.",
        ".00111.",
        "......."},
       {Room(0, {1, 1}, 3, 3, false), Room(1, {3, 2}, 2, 3, false)},
       {{3, 1}, {2, 2}, {2, 3}}},
  };
  for (const Case& c : cases)
    for (const bool protectEdges : {false, true}) {
      paint(*manager, c.rows);
      manager->percentageObstacles = 100;
      manager->protectOuterEdgeOfRooms = protectEdges;
      builder->roomList = c.rooms;
      builder->connectedRooms = {0, 1};
      builder->levelMinX = builder->levelMinY = 0;
      int placed = 0;
      for (int seed = 0; seed < 30; ++seed) {
        manager->levelAddonGrid.fill(TileType::Empty);
        eng::random().setSeed(seed);
        builder->CalculateAndMarkObstacles();
        for (const Coord& at : c.contact)
          EXPECT_EQ(manager->levelAddonGrid(at.x, at.y), TileType::Empty)
              << c.what << ", cell " << at.x << "," << at.y << ", seed " << seed;
        for (int x = 1; x <= 2; ++x)
          for (int y = 1; y <= 3; ++y) placed += manager->levelAddonGrid(x, y) == TileType::PermanentObstacle;
        EXPECT_EQ(floorParts(*manager, 0), 1) << c.what << ", seed " << seed;
      }
      if (!protectEdges) {
        EXPECT_GT(placed, 0) << c.what << ": the rest of the room still gets obstacles";
      }
    }
}

TEST_F(ObstacleFixture, ObstaclesCuttingARoomApartAreTakenAwayFewestFirst) {
  struct Case {
    const char* what;
    std::vector<std::string> obstacles;  // the 5 x 3 room, 'o' an obstacle, row y = 0 first
    int otherRoomColumn;                 // a column of the room owned by room 1, or -1
    int removed;
    int partsAfter;
  };
  const std::vector<Case> cases = {
      {"nothing cut off", {"..o..", "..o..", "....."}, -1, 0, 1},
      {"a corner behind one wall of obstacles", {".....", "....o", "...o."}, -1, 1, 1},
      {"a corner behind two", {"...oo", "...oo", "..oo."}, -1, 2, 1},
      // The two halves meet through room 1, not through the room itself;
      // only the obstacle that cuts the right half is taken.
      {"a room split by another", {".....", "...oo", "....."}, 2, 1, 2},
  };
  for (const Case& c : cases) {
    paint(*manager, {".......", ".00000.", ".00000.", ".00000.", "......."});
    builder->roomList = {Room(0, {1, 1}, 3, 5, false), Room(1, {3, 1}, 3, 1, false)};
    builder->levelMinX = builder->levelMinY = 0;
    for (int y = 0; y < 3; ++y) {
      if (c.otherRoomColumn >= 0) manager->roomGrid(1 + c.otherRoomColumn, 1 + y) = 1;
      for (int x = 0; x < 5; ++x)
        if (c.obstacles[std::size_t(y)][std::size_t(x)] == 'o')
          manager->levelAddonGrid(1 + x, 1 + y) = TileType::PermanentObstacle;
    }
    const auto& cells = manager->levelAddonGrid.cells();
    const auto before = std::count(cells.begin(), cells.end(), TileType::PermanentObstacle);
    builder->openCutOffFloor(0);
    EXPECT_EQ(before - std::count(cells.begin(), cells.end(), TileType::PermanentObstacle), c.removed) << c.what;
    EXPECT_EQ(floorParts(*manager, 0), c.partsAfter) << c.what;
  }
}

// A level's obstacles, its draws and the shuffled cells left in the queue come
// out the same whether its columns fit in a word (rooms of up to 64 cells are
// then tried in words, larger ones through the grids) or not (every room through
// FindObstaclePositions). The rooms: small ones with short and with long
// columns, two that touch, one of 65 to 100 cells and one of more.
TEST_F(ObstacleFixture, ObstaclesDoNotDependOnTheGridsHeight) {
  struct Rect {
    int x, y, w, h;
  };
  const std::vector<Rect> rooms = {{1, 1, 5, 4},  {6, 1, 3, 4},  {10, 1, 10, 8}, {21, 1, 13, 9},
                                   {1, 8, 2, 30}, {4, 8, 3, 36}, {7, 10, 2, 31}, {10, 12, 8, 8}};
  const std::vector<Coord> hallway = [] {
    std::vector<Coord> cells;
    for (int x = 0; x < 40; ++x) cells.push_back({x, 0});
    for (int y = 1; y < 45; ++y) cells.push_back({0, y});
    for (int y = 1; y < 6; ++y) cells.push_back({9, y});
    for (int y = 1; y < 9; ++y) cells.push_back({20, y});
    for (int x = 10; x < 18; ++x) cells.push_back({x, 20});
    return cells;
  }();
  struct Outcome {
    Grid<TileType> obstacles;
    eng::Random::State draws;
    std::size_t queued;
    Coord front, back;
  };
  auto run = [&](int ys, const std::vector<int>& order, float pct, bool protectEdges, int seed) {
    const int xs = 40;
    manager->xSize = xs;
    manager->ySize = ys;
    manager->levelGrid = Grid<TileType>(xs, ys, TileType::Empty);
    manager->levelAddonGrid = Grid<TileType>(xs, ys, TileType::Empty);
    manager->roomGrid = Grid<int>(xs, ys, -1);
    builder->roomList.clear();
    for (std::size_t i = 0; i < rooms.size(); ++i) {
      const Rect& r = rooms[i];
      builder->roomList.push_back(Room(int(i), {r.x, r.y}, r.h, r.w, false));
      for (int x = r.x; x < r.x + r.w; ++x)
        for (int y = r.y; y < r.y + r.h; ++y) {
          manager->levelGrid(x, y) = TileType::StandardRoom;
          manager->roomGrid(x, y) = int(i);
        }
    }
    for (const Coord c : hallway) {
      manager->levelGrid(c.x, c.y) = TileType::Hallway;
      manager->roomGrid(c.x, c.y) = 100;
    }
    manager->levelGrid(14, 4) = TileType::Entrance;
    manager->levelGrid(27, 5) = TileType::Exit;
    manager->percentageObstacles = pct;
    manager->protectOuterEdgeOfRooms = protectEdges;
    builder->connectedRooms = order;
    builder->levelMinX = builder->levelMinY = 0;
    eng::random().setSeed(seed);
    builder->CalculateAndMarkObstacles();
    Outcome o{Grid<TileType>(xs, 45, TileType::Empty), eng::random().state(), builder->shuffledTileCoords.size(),
              builder->shuffledTileCoords.front(), builder->shuffledTileCoords.back()};
    for (int x = 0; x < xs; ++x)
      for (int y = 0; y < ys; ++y) {
        if (y < 45)
          o.obstacles(x, y) = manager->levelAddonGrid(x, y);
        else
          EXPECT_EQ(manager->levelAddonGrid(x, y), TileType::Empty);
      }
    return o;
  };
  int placed = 0;
  for (const std::vector<int>& order : {std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}, std::vector<int>{7, 2, 6, 1, 4, 3, 5, 0}})
    for (float pct : {25.0f, 60.0f, 100.0f})
      for (bool protectEdges : {false, true})
        for (int seed = 0; seed < 8; ++seed) {
          const Outcome shortGrid = run(45, order, pct, protectEdges, seed);
          const Outcome tallGrid = run(70, order, pct, protectEdges, seed);
          const std::string what = "order from " + std::to_string(order[0]) + ", " + std::to_string(pct) + "%" +
                                   (protectEdges ? ", edges protected" : "") + ", seed " + std::to_string(seed);
          for (int x = 0; x < 40; ++x)
            for (int y = 0; y < 45; ++y) {
              ASSERT_EQ(shortGrid.obstacles(x, y), tallGrid.obstacles(x, y)) << what << " at " << x << ", " << y;
              placed += shortGrid.obstacles(x, y) == TileType::PermanentObstacle;
            }
          EXPECT_EQ(shortGrid.draws, tallGrid.draws) << what;
          EXPECT_EQ(shortGrid.queued, tallGrid.queued) << what;
          EXPECT_EQ(shortGrid.front, tallGrid.front) << what;
          EXPECT_EQ(shortGrid.back, tallGrid.back) << what;
        }
  EXPECT_GT(placed, 0);
}

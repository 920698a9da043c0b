// Walking a level cell by cell: the side a piece stands on, and a walk that
// stops at walls and obstacles but goes through doors.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "DressingFixture.h"
#include "dressing/LevelWalk.h"
#include "dressing/SpawnReport.h"
#include "dressing/TilePlacement.h"

namespace dressing_test {
namespace {

using Walking = DressingFixture;

dressing::SpawnedObject piece(TileTag tag, Coord cell, eng::Vec3 position) {
  dressing::SpawnedObject o;
  o.tag = tag;
  o.cell = cell;
  o.position = position;
  return o;
}

TEST_F(Walking, APieceStandsOnTheSideItLiesTowards) {
  struct Case {
    bool is2D;
    float sizeX, sizeY;
    eng::Vec3 offset;  // from the cell's tile position
    int dx, dy;
  };
  const std::vector<Case> cases = {
      {false, 12, 12, {-6, 0, 0}, -1, 0}, {false, 12, 12, {0, 0, -6}, 0, -1},
      {false, 12, 12, {0, 0, 6}, 0, 1},   {false, 12, 12, {6, 0, 0}, 1, 0},
      // 3D pieces on the x sides lie half of tileSizeY out, here 0.6 cells.
      {false, 10, 12, {6, 0, 0}, 1, 0},   {false, 10, 12, {0, 0, 6}, 0, 1},
      // 2D: world y falls as the second index grows.
      {true, 12, 12, {0, -6, 0}, 0, 1},   {true, 12, 12, {0, 6, 0}, 0, -1},
      // A piece pushed a little along its wall keeps its side.
      {false, 12, 12, {6, 0, 2}, 1, 0},
  };
  for (const Case& c : cases) {
    manager->is2D = c.is2D;
    manager->tileSizeX = c.sizeX;
    manager->tileSizeY = c.sizeY;
    const Coord cell{2, 3};
    const auto side = dressing::sideOf(*manager, piece(TileTag::MainRoom_Wall, cell, dressing::tilePosition(*manager, 2, 3) + c.offset));
    ASSERT_TRUE(side);
    EXPECT_EQ(side->cell, cell);
    EXPECT_EQ(side->dx, c.dx) << c.offset.x << "," << c.offset.y << "," << c.offset.z;
    EXPECT_EQ(side->dy, c.dy) << c.offset.x << "," << c.offset.y << "," << c.offset.z;
  }
  EXPECT_FALSE(dressing::sideOf(*manager, piece(TileTag::MainRoom_Wall, {2, 3}, dressing::tilePosition(*manager, 2, 3))));
}

TEST_F(Walking, WallsAndObstaclesStopAWalkDoorsDoNot) {
  // Room 0 (x 1..2) and room 1 (x 3..4) over rows 1..3, a hallway at (5, 2).
  grid(7, 5);
  paint(1, 1, 2, 3, TileType::MainRoom, 0);
  paint(3, 1, 4, 3, TileType::StandardRoom, 1);
  paint(5, 2, 5, 2, TileType::Hallway, 2);
  manager->levelGrid(1, 1) = TileType::Entrance;
  auto at = [&](int x, int y, eng::Vec3 d) { return dressing::tilePosition(*manager, x, y) + d; };
  const eng::Vec3 east{6, 0, 0};
  // Internal walls close the border except at row 2, where two doors stand.
  std::vector<dressing::SpawnedObject> pieces = {
      piece(TileTag::MainRoom_Wall_Internal, {2, 1}, at(2, 1, east)),
      piece(TileTag::MainRoom_Door, {2, 2}, at(2, 2, east)),
      piece(TileTag::StandardRoom_Door, {3, 2}, at(3, 2, -east)),
      piece(TileTag::MainRoom_Wall_Internal, {2, 3}, at(2, 3, east)),
  };
  const dressing::WalkGrid open = dressing::dressedWalkGrid(*manager, pieces);
  EXPECT_EQ(dressing::entranceCell(*manager), Coord(1, 1));
  dressing::Walk w = dressing::walkFrom(open, {1, 1});
  EXPECT_EQ(w.floorCells, 13);
  EXPECT_EQ(w.unreachedCells(), 0);
  EXPECT_FALSE(open.canStep({2, 1}, 1, 0));
  EXPECT_TRUE(open.canStep({3, 2}, -1, 0));

  // A wall on the door's side as well (a door sealed from behind), and an
  // obstacle in front of the hallway: room 1 and the hallway are cut off.
  pieces.push_back(piece(TileTag::StandardRoom_Wall_Internal, {3, 2}, at(3, 2, -east)));
  pieces.push_back(piece(TileTag::Permanent_Obstacles, {4, 2}, at(4, 2, {})));
  const dressing::WalkGrid closed = dressing::dressedWalkGrid(*manager, pieces);
  w = dressing::walkFrom(closed, {1, 1});
  EXPECT_EQ(w.floorCells, 12) << "the obstacle's cell cannot be stood on";
  EXPECT_EQ(w.reachedCells, 6);
  EXPECT_EQ(dressing::unreachedCells(closed, w),
            (std::vector<Coord>{{3, 1}, {3, 2}, {3, 3}, {4, 1}, {4, 3}, {5, 2}}));

  // The bare layout has no walls: only obstacle marks stop a walk.
  manager->levelAddonGrid(3, 2) = TileType::PermanentObstacle;
  manager->levelAddonGrid(5, 2) = TileType::TemporaryObstacle;
  w = dressing::walkFrom(dressing::bareWalkGrid(*manager), {1, 1});
  EXPECT_EQ(w.floorCells, 11);
  EXPECT_EQ(w.unreachedCells(), 0);

  // A start that cannot be stood on reaches nothing.
  EXPECT_EQ(dressing::walkFrom(open, {0, 0}).reachedCells, 0);
}

// The count over bit columns against the cell-by-cell walk, on grids whose
// floor is strewn at random (many separate pieces, winding ways, obstacles of
// both kinds, and a few values no kind has, which are no floor and no
// obstacle) and columns of one, two and three words, with runs across the
// words' edges, grids of fewer cells than a vector group, and as many columns
// as a word has bits and one more.
TEST_F(Walking, TheBareCountAgreesWithTheWalk) {
  const TileType floors[] = {TileType::MainRoom, TileType::MainRoom_Center, TileType::StandardRoom,
                             TileType::StandardRoom_Center, TileType::Hallway, TileType::Exit};
  // 21 and 26 are a floor kind and an obstacle kind plus 16; 300 saturates
  // when narrowed to a byte.
  const TileType strays[] = {TileType(21), TileType(26), TileType(300), TileType(-1)};
  eng::Random rng(77);
  struct Size {
    int xs, ys;
  };
  for (const Size size : {Size{1, 1}, Size{3, 5}, Size{9, 7}, Size{40, 41}, Size{5, 64}, Size{6, 65}, Size{30, 130},
                          Size{4, 83}, Size{70, 3}, Size{64, 17}, Size{65, 9}})
    for (const float density : {0.45f, 0.6f, 0.75f, 0.95f})
      for (int round = 0; round < 4; ++round) {
        grid(size.xs, size.ys);
        for (int x = 0; x < size.xs; ++x)
          for (int y = 0; y < size.ys; ++y) {
            if (rng.value() < density) manager->levelGrid(x, y) = floors[rng.range(0, 6)];
            const float o = rng.value();
            if (o < 0.05f) manager->levelAddonGrid(x, y) = TileType::PermanentObstacle;
            else if (o < 0.08f) manager->levelAddonGrid(x, y) = TileType::TemporaryObstacle;
            else if (o < 0.09f) manager->levelAddonGrid(x, y) = strays[rng.range(0, 4)];
            else if (o < 0.10f) manager->levelGrid(x, y) = strays[rng.range(0, 4)];
          }
        // Round 3 has no entrance; the others put it on a random cell, which
        // may hold an obstacle.
        if (round < 3) manager->levelGrid(rng.range(0, size.xs), rng.range(0, size.ys)) = TileType::Entrance;
        const dressing::Walk w = dressing::walkFrom(dressing::bareWalkGrid(*manager), dressing::entranceCell(*manager));
        EXPECT_EQ(dressing::unreachedBareFloor(*manager), w.unreachedCells())
            << size.xs << " x " << size.ys << ", density " << density << ", round " << round;
      }
  // A way that winds back and forth across the columns, beside a room it
  // never meets.
  grid(11, 9);
  for (int x = 1; x < 8; x += 2) paint(x, 1, x, 7, TileType::Hallway);
  for (int x = 2; x < 8; x += 2) paint(x, x % 4 ? 7 : 1, x, x % 4 ? 7 : 1, TileType::Hallway);
  paint(9, 2, 10, 6, TileType::StandardRoom);
  manager->levelGrid(1, 1) = TileType::Entrance;
  const dressing::Walk w = dressing::walkFrom(dressing::bareWalkGrid(*manager), {1, 1});
  EXPECT_EQ(w.unreachedCells(), 10);
  EXPECT_EQ(dressing::unreachedBareFloor(*manager), 10);

  // One long column walked from either end, through three words.
  for (const int from : {0, 129}) {
    grid(1, 130);
    paint(0, 0, 0, 129, TileType::Hallway);
    manager->levelGrid(0, from) = TileType::Entrance;
    EXPECT_EQ(dressing::unreachedBareFloor(*manager), 0) << "from " << from;
  }
}

// Small levels drawn row by row (row y, character x): '.' floor, 'E' the
// entrance, 'o' floor under an obstacle, anything else no floor. Each shape
// joins its pieces in a way a one-pass join over the columns must get right:
// two ways met only at their far end, a way that turns back on itself, a
// pocket shut off by obstacles, and an entrance alone in its column.
TEST_F(Walking, TheBareCountOnDrawnLevels) {
  struct Case {
    const char* name;
    std::vector<const char*> rows;
    int unreached;
  };
  const Case cases[] = {
      {"two ways along x met at the right end",
       {"E.......", "#######.", "........", "#.......", "#######."}, 0},
      {"two ways along y met at the bottom",
       {"E###.", ".###.", ".###.", ".....", "#####", "..#.."}, 4},
      {"a way met at the left end after the right",
       {"......E", ".######", ".#.....", ".#.####", "...####"}, 0},
      {"a spiral in to its middle",
       {".......", "######.", ".....#.", ".###.#.", ".#E..#.", ".#####.", "......."}, 0},
      {"a spiral with its last turn cut",
       {"E......", "######.", ".....#.", ".###.#.", ".#...#.", ".#####o", "......."}, 19},
      {"a pocket shut in by obstacles",
       {"E.....", ".oooo.", ".o..o.", ".oooo.", "......"}, 2},
      {"the entrance alone in its column",
       {"...#...", "...#...", "...E...", "...#...", "#..#..."}, 0},
      {"the entrance alone with nowhere to go",
       {"..#..", "##E##", "..#.."}, 8},
  };
  for (const Case& c : cases) {
    const int ys = static_cast<int>(c.rows.size()), xs = static_cast<int>(std::strlen(c.rows[0]));
    grid(xs, ys);
    for (int y = 0; y < ys; ++y)
      for (int x = 0; x < xs; ++x) {
        const char ch = c.rows[static_cast<std::size_t>(y)][x];
        if (ch == '.' || ch == 'o') manager->levelGrid(x, y) = TileType::Hallway;
        if (ch == 'E') manager->levelGrid(x, y) = TileType::Entrance;
        if (ch == 'o') manager->levelAddonGrid(x, y) = TileType::TemporaryObstacle;
      }
    const dressing::Walk w = dressing::walkFrom(dressing::bareWalkGrid(*manager), dressing::entranceCell(*manager));
    EXPECT_EQ(w.unreachedCells(), c.unreached) << c.name;
    EXPECT_EQ(dressing::unreachedBareFloor(*manager), c.unreached) << c.name;
  }
}

}  // namespace
}  // namespace dressing_test

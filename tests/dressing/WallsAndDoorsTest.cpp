// Outer walls, doors and internal walls: sides, angles, offsets, marks and
// the door lists of the room records.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <tuple>

#include "DressingFixture.h"
#include "dressing/LevelWalk.h"
#include "dressing/SpawnReport.h"
#include "dressing/TilePlacement.h"

namespace dressing_test {
namespace {

using Walls = DressingFixture;

// Paints small grids, runs the manager's spawning for chosen cells and checks three results: the
// spawned objects, the marks in levelAddonGrid and the room records. The wall tests call
// SpawnExternalWalls directly, while the door tests go through doorsAt. Door placement reads the
// records that earlier doors left behind, so the order of doorsAt calls decides which cell gets
// the door. Table-driven tests call SetUp() again for each case to start from a fresh world.
struct Piece {
  eng::Vec3 offset;  // from the floor cell's tile position
  eng::Vec3 euler;
  Coord cell;  // the cell SpawnTile was given
};

TEST_F(Walls, OuterWallsOnEverySideFacingAnEmptyCellInSideOrder) {
  struct Case {
    bool is2D;
    float sizeX, sizeY;
    std::vector<Piece> pieces;  // west, south (y - 1), north (y + 1), east
  };
  // With tileSizeY 12 each piece lies 12 / 2 = 6 from the tile position. In 2D the grid's y runs
  // down the world's y axis, so the south piece (y - 1) sits at +6, and the turn is about z
  // instead of y.
  const std::vector<Case> cases = {
      {false, 12, 12, {{{-6, 0, 0}, {0, 270, 0}, {1, 2}}, {{0, 0, -6}, {0, 180, 0}, {2, 1}},
                       {{0, 0, 6}, {0, 0, 0}, {2, 3}}, {{6, 0, 0}, {0, 90, 0}, {3, 2}}}},
      // The x sides use tileSizeY too: every piece lies half of tileSizeY out.
      {false, 10, 12, {{{-6, 0, 0}, {0, 270, 0}, {1, 2}}, {{0, 0, -6}, {0, 180, 0}, {2, 1}},
                       {{0, 0, 6}, {0, 0, 0}, {2, 3}}, {{6, 0, 0}, {0, 90, 0}, {3, 2}}}},
      {true, 12, 12, {{{-6, 0, 0}, {0, 0, 270}, {1, 2}}, {{0, 6, 0}, {0, 0, 180}, {2, 1}},
                      {{0, -6, 0}, {0, 0, 0}, {2, 3}}, {{6, 0, 0}, {0, 0, 90}, {3, 2}}}},
  };
  for (const Case& c : cases) {
    SetUp();
    grid(5, 5);
    manager->is2D = c.is2D;
    manager->tileSizeX = c.sizeX;
    manager->tileSizeY = c.sizeY;
    paint(2, 2, 2, 2, TileType::StandardRoom, 0);
    GONode wall = object(tpl("dt_Wall"));
    // The checks below dereference each piece's TileObject without a null test, so the node must
    // ask for one.
    wall.addTileObject = true;
    add(wall, TileTag::StandardRoom_Wall);
    // Taken after is2D and the tile sizes are set, because the position is worked out from the
    // manager.
    const eng::Vec3 p = dressing::tilePosition(*manager, 2, 2);
    manager->SpawnExternalWalls(TileTag::StandardRoom_Wall, 2, 2, p, {});
    const auto objs = spawned();
    // An ASSERT, since the loop indexes objs up to 3. Pairing objs[i] with pieces[i] also checks
    // the spawn order.
    ASSERT_EQ(objs.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
      const Piece& e = c.pieces[i];
      EXPECT_TRUE(near(objs[i]->transform().position(), p + e.offset)) << i;
      EXPECT_TRUE(near(objs[i]->transform().eulerAngles(), e.euler)) << i;
      EXPECT_EQ(objs[i]->getComponent<TileObject>()->tileCoord, e.cell) << "spawned for the neighbour";
      EXPECT_EQ(manager->levelAddonGrid(e.cell.x, e.cell.y), TileType::Wall);
    }
  }
}

TEST_F(Walls, NoOuterWallTowardsFloorOrOutsideTheGrid) {
  // Three floor cells have twelve sides. Four of them face floor and one, west of (0, 1), leaves
  // the grid, so seven walls remain.
  grid(4, 3);
  paint(0, 1, 1, 1, TileType::MainRoom, 0);  // (0, 1) on the grid's border
  paint(2, 1, 2, 1, TileType::Hallway, 1);
  add(object(tpl("dt_Wall")), TileTag::MainRoom_Wall);
  add(object(tpl("dt_HWall")), TileTag::Hallway_Wall);
  dressing::SpawnRecorder recorder;
  // Declared after the recorder so that it is destroyed first, and before the spawns so that they
  // are recorded.
  dressing::SpawnRecorder::Install install(recorder);
  for (int x = 0; x < 3; ++x)
    manager->SpawnExternalWalls(x < 2 ? TileTag::MainRoom_Wall : TileTag::Hallway_Wall, x, 1,
                                dressing::tilePosition(*manager, x, 1), {});
  std::vector<Coord> cells;
  for (const auto& r : recorder.records()) cells.push_back(r.cell);
  // (0, 1): south and north only; (1, 1): south and north; (2, 1): south, north, east.
  EXPECT_EQ(cells, (std::vector<Coord>{{0, 0}, {0, 2}, {1, 0}, {1, 2}, {2, 0}, {2, 2}, {3, 1}}));
  // The tag passed for the floor cell picks the wall: four pieces from the two MainRoom cells,
  // then three from the Hallway cell.
  EXPECT_EQ(names(), (std::vector<std::string>{"dt_Wall", "dt_Wall", "dt_Wall", "dt_Wall", "dt_HWall", "dt_HWall",
                                               "dt_HWall"}));
}

class Doors : public DressingFixture {
 protected:
  void SetUp() override {
    DressingFixture::SetUp();
    grid(8, 6);
    // Gives valid room indices 0 to 2.
    rooms(3);
    GONode door = object(tpl("dt_Door"));
    door.addTileObject = true;
    add(door, TileTag::MainRoom_Door);
    GONode wall = object(tpl("dt_IWall"));
    wall.addTileObject = true;
    add(wall, TileTag::MainRoom_Wall_Internal);
  }
  void doorsAt(int x, int y) {
    manager->SpawnDoorsAndInternalWalls(TileTag::MainRoom_Door, TileTag::MainRoom_Wall_Internal, x, y,
                                        dressing::tilePosition(*manager, x, y), {});
  }
  // No bounds check here: i must be the index of an existing record.
  const Room& room(int i) const { return builder->roomList[static_cast<std::size_t>(i)]; }
};

// Rooms 0 and 1 share a border three cells long between x = 2 and x = 3. The call for (2, 1) finds
// no recorded door and places one. The calls for y = 2 and 3 then find a door to room 1 facing the
// same way and place internal walls.
TEST_F(Doors, FirstCellOfABorderGetsTheDoorTheRestInternalWalls) {
  paint(1, 1, 2, 3, TileType::MainRoom, 0);
  paint(3, 1, 4, 3, TileType::MainRoom, 1);
  for (int y = 1; y <= 3; ++y) doorsAt(2, y);
  EXPECT_EQ(names(), (std::vector<std::string>{"dt_Door", "dt_IWall", "dt_IWall"}));
  EXPECT_EQ(manager->levelAddonGrid(2, 1), TileType::Door);
  // The cell across the border is marked HallwayDoor even though it belongs to a MainRoom.
  EXPECT_EQ(manager->levelAddonGrid(3, 1), TileType::HallwayDoor);
  EXPECT_EQ(manager->levelAddonGrid(2, 2), TileType::Wall_Internal);
  EXPECT_EQ(manager->levelAddonGrid(2, 3), TileType::Wall_Internal);
  // The three lists run in parallel: entry i of each describes the same door.
  EXPECT_EQ(room(0).connectedRooms, std::vector<int>{1});
  EXPECT_EQ(room(0).doorCoords, std::vector<Coord>{Coord(2, 1)});
  EXPECT_EQ(room(0).doorOrientation, std::vector<eng::Vec2>{eng::Vec2(1, 0)});
  const auto objs = spawned();
  // Half a tile east of cell (2, 1): x = 2 * 12 + 6 = 30 and z = 1 * 12 = 12.
  EXPECT_TRUE(near(objs[0]->transform().position(), {30, 0, 12}));
  EXPECT_TRUE(near(objs[0]->transform().eulerAngles(), {0, 90, 0}));
  EXPECT_EQ(objs[0]->getComponent<TileObject>()->tileCoord, Coord(2, 1)) << "spawned for the room cell";
}

TEST_F(Doors, DoorRulesAgainstTheRecordedDoors) {
  struct Case {
    const char* what;
    TileType beyond;        // the cell (3, 2), of area 1
    int otherRoom;          // room of the recorded door
    Coord doorCell;         // its cell
    eng::Vec2 orientation;  // its direction
    bool door;              // a door is placed at (2, 2) towards (3, 2)
  };
  const std::vector<Case> cases = {
      {"door to the same room facing the other way", TileType::MainRoom, 1, {2, 4}, {-1, 0}, true},
      {"door to the same room facing across", TileType::MainRoom, 1, {2, 4}, {0, 1}, false},
      {"door to another room beside, facing the same way", TileType::MainRoom, 2, {2, 1}, {1, 0}, false},
      {"door to another room beside, facing across", TileType::MainRoom, 2, {2, 1}, {0, -1}, true},
      {"door to another room two cells away", TileType::MainRoom, 2, {2, 4}, {1, 0}, true},
      {"a hallway beside a door facing the same way", TileType::Hallway, 2, {2, 1}, {1, 0}, true},
      {"a hallway with a door of its own already", TileType::Hallway, 1, {2, 4}, {1, 0}, false},
  };
  for (const Case& c : cases) {
    SetUp();
    paint(2, 2, 2, 2, TileType::MainRoom, 0);
    paint(3, 2, 3, 2, c.beyond, 1);
    Room& r = builder->roomList[0];
    r.connectedRooms = {c.otherRoom};
    r.doorCoords = {c.doorCell};
    r.doorOrientation = {c.orientation};
    doorsAt(2, 2);
    EXPECT_EQ(names(), std::vector<std::string>{c.door ? "dt_Door" : "dt_IWall"}) << c.what;
    EXPECT_EQ(room(0).connectedRooms.size(), c.door ? 2u : 1u) << c.what;
    EXPECT_EQ(manager->levelAddonGrid(2, 2), c.door ? TileType::Door : TileType::Wall_Internal) << c.what;
  }
}

// Small levels dressed by the whole drawing pass, the sides holding doors
// read from the spawned pieces.
TEST_F(Doors, EveryDoorIsOpenFromBothSidesAndHallwaysOpenIntoRooms) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;  // row y = 0 first: a digit a room cell of that room, h a hallway, '.' empty
    std::vector<std::pair<Coord, Coord>> doors;  // the sides that hold doors, and no others
  };
  const std::vector<Case> cases = {
      // Room 1's first cell on the border, (3, 1), has its hallway door right
      // beside it facing the same way; room 0, dressed first, put its door
      // there all the same. Room 1 must open that side too, and close (3, 2).
      {"room 1 would refuse the door room 0 chose",
       {"..h11", ".0011", ".0011", ".0011"},
       {{{2, 0}, {2, 1}}, {{2, 0}, {3, 0}}, {{2, 1}, {3, 1}}}},
      // Room 0 refuses (2, 1) for its hallway door beside it and takes (2, 2);
      // room 1, which would have taken (3, 1), follows it.
      {"room 1 would choose a side room 0 walled",
       {".00h.", ".0011", ".0011", ".0011"},
       {{{2, 0}, {3, 0}}, {{3, 0}, {3, 1}}, {{2, 2}, {3, 2}}}},
      // The hallway enters room 0 right beside room 0's door to room 1.
      {"a hallway beside a door facing the same way",
       {".001...", ".00hhh."},
       {{{2, 0}, {3, 0}}, {{2, 1}, {3, 1}}, {{3, 0}, {3, 1}}}},
  };
  for (const Case& c : cases) {
    SetUp();
    grid(static_cast<int>(c.rows[0].size()) + 1, static_cast<int>(c.rows.size()) + 1);
    rooms(3);
    for (int y = 0; y < static_cast<int>(c.rows.size()); ++y)
      for (int x = 0; x < static_cast<int>(c.rows[0].size()); ++x) {
        const char ch = c.rows[std::size_t(y)][std::size_t(x)];
        if (ch >= '0' && ch <= '9') paint(x, y, x, y, TileType::MainRoom, ch - '0');
        if (ch == 'h') paint(x, y, x, y, TileType::Hallway, 3);  // the first area past the rooms
      }
    dressing::SpawnRecorder recorder;
    {
      dressing::SpawnRecorder::Install install(recorder);
      ASSERT_TRUE(draw()) << c.what;
    }
    const dressing::SpawnReport report = dressing::buildSpawnReport(*manager, recorder);

    // Every side with a piece on it, as (lower cell, upper cell): door and wall pieces.
    using Edge = std::tuple<int, int, int, int>;
    auto edge = [](Coord a, Coord b) {
      if (b.x < a.x || b.y < a.y) std::swap(a, b);
      return Edge{a.x, a.y, b.x, b.y};
    };
    std::map<Edge, std::pair<int, int>> sides;
    for (const dressing::SpawnedObject& o : report.list) {
      const auto side = dressing::sideOf(*manager, o);
      ASSERT_TRUE(side) << o.templateName;
      auto& n = sides[edge(side->cell, {side->cell.x + side->dx, side->cell.y + side->dy})];
      (o.templateName == "dt_Door" ? n.first : n.second) += 1;
    }
    std::vector<Edge> doors, want;
    for (const auto& [side, n] : sides) {
      EXPECT_FALSE(n.first > 0 && n.second > 0) << c.what << ": a wall behind the door at " << std::get<0>(side) << ","
                                                 << std::get<1>(side) << " | " << std::get<2>(side) << ","
                                                 << std::get<3>(side);
      if (n.first > 0) doors.push_back(side);
    }
    for (const auto& [a, b] : c.doors) want.push_back(edge(a, b));
    std::sort(want.begin(), want.end());
    EXPECT_EQ(doors, want) << c.what;

    // And so every cell can be walked to from room 0.
    const dressing::WalkGrid walk = dressing::dressedWalkGrid(*manager, report.list);
    EXPECT_EQ(dressing::walkFrom(walk, {1, 1}).unreachedCells(), 0) << c.what;
  }
}

TEST_F(Doors, ACellWithADoorKeepsItsMarkUnderItsInternalWalls) {
  // (2, 2) of room 0 faces room 2 north and room 1 east; room 0 already has
  // a door to room 1 at (2, 1) facing east.
  paint(1, 1, 2, 2, TileType::MainRoom, 0);
  paint(3, 1, 3, 2, TileType::MainRoom, 1);
  paint(1, 3, 2, 3, TileType::MainRoom, 2);
  builder->roomList[0].connectedRooms = {1};
  builder->roomList[0].doorCoords = {Coord(2, 1)};
  builder->roomList[0].doorOrientation = {eng::Vec2(1, 0)};
  doorsAt(2, 2);
  // North is handled before east. The north door is allowed beside (2, 1) because it faces across
  // that door. The east side then gets a wall, which must not overwrite the Door mark just set on
  // (2, 2).
  EXPECT_EQ(names(), (std::vector<std::string>{"dt_Door", "dt_IWall"}));
  EXPECT_EQ(manager->levelAddonGrid(2, 2), TileType::Door);
  EXPECT_EQ(manager->levelAddonGrid(2, 3), TileType::HallwayDoor);
  // An internal wall leaves the cell across it unmarked, unlike a door.
  EXPECT_EQ(manager->levelAddonGrid(3, 2), TileType::Empty);
  EXPECT_EQ(room(0).connectedRooms, (std::vector<int>{1, 2}));
}

TEST_F(Doors, NothingAcrossNoRoomOrWithAnotherBuilder) {
  paint(2, 2, 2, 2, TileType::MainRoom, 0);
  paint(1, 2, 1, 2, TileType::MainRoom, -1);  // no room
  paint(2, 3, 2, 3, TileType::MainRoom, 0);   // the same room
  doorsAt(2, 2);
  EXPECT_TRUE(spawned().empty());

  // This neighbour does qualify for a door, as the last step shows, so the empty result in between
  // comes from the builder alone.
  paint(3, 2, 3, 2, TileType::Hallway, 2);
  eng::SceneObject& other = engine.createObject("OtherBuilder");
  manager->levelBuilder = &other.addComponent<LBuilder>();
  doorsAt(2, 2);
  EXPECT_TRUE(spawned().empty());
  EXPECT_EQ(manager->levelAddonGrid(2, 2), TileType::Empty);

  // Unset, the builder on the level manager's own object is taken.
  manager->levelBuilder = nullptr;
  doorsAt(2, 2);
  EXPECT_EQ(names(), std::vector<std::string>{"dt_Door"});
}

// The hallway neighbour has a valid record, so only the missing record of room 7 prevents the
// door. The cell must also stay unmarked.
TEST_F(Doors, ARoomCellWithoutARoomRecordGetsNoDoor) {
  paint(2, 2, 2, 2, TileType::MainRoom, 7);  // past the builder's three records
  paint(3, 2, 3, 2, TileType::Hallway, 1);
  doorsAt(2, 2);
  EXPECT_TRUE(spawned().empty());
  EXPECT_EQ(manager->levelAddonGrid(2, 2), TileType::Empty);
}

TEST_F(Doors, A2DDoorLiesOnTheHalfStep) {
  manager->is2D = true;
  paint(2, 2, 2, 2, TileType::MainRoom, 0);
  paint(2, 3, 2, 3, TileType::Hallway, 1);
  doorsAt(2, 2);
  ASSERT_EQ(spawned().size(), 1u);
  // North in 2D is down: x = 2 * 12 = 24 and y = -(2 * 12 + 6) = -30.
  EXPECT_TRUE(near(spawned()[0]->transform().position(), {24, -30, 0}));
  EXPECT_TRUE(near(spawned()[0]->transform().eulerAngles(), {0, 0, 0}));
}

}  // namespace
}  // namespace dressing_test

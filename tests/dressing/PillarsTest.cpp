// Corner and middle pillars, outer and internal, through the drawing pass
// and the operations themselves.
#include <gtest/gtest.h>

#include <algorithm>

#include "DressingFixture.h"
#include "dressing/SpawnReport.h"
#include "dressing/TilePlacement.h"

namespace dressing_test {
namespace {

// What a pillar tag spawned: the deciding cell, the offset from that cell's
// tile position and the yaw (3D) read back.
struct Pillar {
  TileTag tag;
  Coord cell;
  eng::Vec3 offset;
  // Degrees about the y axis as the transform reads them back, so a turn of -90 is listed as 270
  // and a full turn as 0.
  float yaw;
  bool operator==(const Pillar& o) const {
    // The yaw difference is not wrapped: 360 and 0 count as different, so expected values have to
    // use the read-back form.
    return tag == o.tag && cell == o.cell && near(offset, o.offset) && std::abs(yaw - o.yaw) < 1e-3f;
  }
};

// GoogleTest finds this operator by argument lookup and uses it to print the vectors of a failed
// comparison as readable pillars instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Pillar& p) {
  return os << tileTagName(p.tag) << " (" << p.cell.x << ", " << p.cell.y << ") + (" << p.offset.x << ", "
            << p.offset.y << ", " << p.offset.z << ") yaw " << p.yaw;
}

class Pillars : public DressingFixture {
 protected:
  // Some tests call this again in mid-test to get an empty grid with no spawned objects, so
  // everything a case needs has to be set up anew afterwards.
  void SetUp() override {
    DressingFixture::SetUp();
    grid(12, 12);
    // Every pillar tag spawns one object; nothing else spawns.
    for (TileTag t : {TileTag::MainRoom_CPillar, TileTag::MainRoom_CPillar_Internal, TileTag::StandardRoom_CPillar,
                      TileTag::StandardRoom_CPillar_Internal, TileTag::Hallway_CPillar, TileTag::MainRoom_Pillar,
                      TileTag::StandardRoom_Pillar, TileTag::Hallway_Pillar, TileTag::MainRoom_Pillar_Internal,
                      TileTag::StandardRoom_Pillar_Internal})
      add(object(tpl(std::string("dt_") + tileTagName(t))), t);
  }
  // Runs the drawing pass and lists the pillars of the given tags.
  std::vector<Pillar> drawPillars(std::vector<TileTag> tags) {
    // Declared outside the block because the report reads it after the installation has ended.
    dressing::SpawnRecorder recorder;
    {
      dressing::SpawnRecorder::Install install(recorder);
      // EXPECT is used because an ASSERT returns without a value, which does not compile in a
      // function that returns a vector.
      EXPECT_TRUE(draw());
    }
    std::vector<Pillar> out;
    // The report's order is kept, so the expected lists in the tests depend on it. The tag is
    // optional and is checked before it is read. Taking off the tile position leaves an offset
    // that is the same wherever the cell lies.
    for (const dressing::SpawnedObject& o : dressing::buildSpawnReport(*manager, recorder).list)
      if (o.tag && std::find(tags.begin(), tags.end(), *o.tag) != tags.end())
        out.push_back({*o.tag, o.cell, o.position - dressing::tilePosition(*manager, o.cell.x, o.cell.y),
                       o.eulerAngles.y});
    return out;
  }
};

TEST_F(Pillars, TwoByTwoMainRoomBlock) {
  paint(5, 5, 6, 6, TileType::MainRoom, 0);
  const auto corners = drawPillars({TileTag::MainRoom_CPillar});
  // The deciding cells are the empty ones diagonal to the block, and the offset of half a 12-unit
  // tile points from them to the block. Cell (4, 4) stands at (48, 0, 48), so its pillar is at
  // (54, 0, 54), the block's outer corner. The yaw follows the direction: (+1, +1) gives 0, (+1,
  // -1) 90, (-1, -1) 180 and (-1, +1) 270.
  EXPECT_EQ(corners, (std::vector<Pillar>{{TileTag::MainRoom_CPillar, {4, 4}, {6, 0, 6}, 0},
                                          {TileTag::MainRoom_CPillar, {4, 7}, {6, 0, -6}, 90},
                                          {TileTag::MainRoom_CPillar, {7, 4}, {-6, 0, 6}, 270},
                                          {TileTag::MainRoom_CPillar, {7, 7}, {-6, 0, -6}, 180}}));
  // The second drawing starts from a fresh level, so pillars of the first cannot mix in; the block
  // has to be painted again.
  SetUp();
  paint(5, 5, 6, 6, TileType::MainRoom, 0);
  const auto middles = drawPillars({TileTag::MainRoom_Pillar});
  // (5, 5): east pair towards (+1, -1) at 360 (read back 0), north pair
  // towards (-1, +1) at 90; (5, 6) east pair towards (+1, +1) at 180;
  // (6, 5) north pair towards (+1, +1) at -90.
  EXPECT_EQ(middles, (std::vector<Pillar>{{TileTag::MainRoom_Pillar, {5, 5}, {6, 0, -6}, 0},
                                          {TileTag::MainRoom_Pillar, {5, 5}, {-6, 0, 6}, 90},
                                          {TileTag::MainRoom_Pillar, {5, 6}, {6, 0, 6}, 180},
                                          {TileTag::MainRoom_Pillar, {6, 5}, {6, 0, 6}, 270}}));
}

TEST_F(Pillars, ALoneCellGetsFourCornersAndNoMiddle) {
  paint(4, 4, 4, 4, TileType::Hallway, 0);
  // Both tags are requested so that a middle pillar would show up in the count. A middle pillar
  // stands between two neighbouring cells on a side, and a single cell has no such pair.
  const auto all = drawPillars({TileTag::Hallway_CPillar, TileTag::Hallway_Pillar});
  ASSERT_EQ(all.size(), 4u);
  for (const Pillar& p : all) EXPECT_EQ(p.tag, TileTag::Hallway_CPillar);
}

TEST_F(Pillars, InnerCornerOfAnLShapedRoom) {
  // The empty cell (3, 3) has room cells east, north and north-east.
  paint(4, 3, 5, 5, TileType::MainRoom, 0);
  // Together the two rectangles fill x 3 to 5 and y 3 to 5 except for (3, 3), which becomes the
  // notch of the L.
  paint(3, 4, 3, 5, TileType::MainRoom, 0);
  const auto inner = drawPillars({TileTag::MainRoom_CPillar});
  // The outer corners of the L spawn the same tag, so the test searches for the one pillar that
  // belongs to the notch and leaves the rest of the list open.
  EXPECT_NE(std::find(inner.begin(), inner.end(), Pillar{TileTag::MainRoom_CPillar, {3, 3}, {6, 0, 6}, 0}),
            inner.end());
}

TEST_F(Pillars, ThePassPlacesTheCornerPillarsOfTheSixCornerCallsOnRandomGrids) {
  const std::vector<TileTag> corners{TileTag::MainRoom_CPillar, TileTag::StandardRoom_CPillar,
                                     TileTag::Hallway_CPillar};
  // Kinds the rules name, and others (a centre, a kind no rule names, a
  // value outside the kinds); odd rounds put floor on the grid's border too.
  const TileType kinds[] = {TileType::Empty,   TileType::Empty,           TileType::MainRoom,
                            TileType::StandardRoom, TileType::Hallway,    TileType::MainRoom_Center,
                            TileType::Wall,    static_cast<TileType>(40)};
  // The fixed seed makes a failing round reproducible; the round number in the failure message
  // tells which grid it was.
  eng::Random pick(99);
  std::size_t placed = 0;
  for (int round = 0; round < 20; ++round) {
    SetUp();
    grid(9, 9);
    // A margin of 1 fills x and y from 1 to 7, a margin of 0 fills 0 to 8. In the second case
    // empty border cells also have floor beside them while some of their neighbours lie off the
    // grid.
    const int margin = round % 2 == 0 ? 1 : 0;
    // Two of the eight entries are Empty, so about a quarter of the painted cells can decide a
    // corner pillar.
    for (int x = margin; x < 9 - margin; ++x)
      for (int y = margin; y < 9 - margin; ++y) manager->levelGrid(x, y) = kinds[pick.range(0, 8)];
    const auto byPass = drawPillars(corners);

    // The direct calls run on the same grid the pass has just drawn. Their own recorder keeps the
    // pillars of the pass out of this list.
    std::vector<Pillar> byCalls;
    dressing::SpawnRecorder recorder;
    {
      dressing::SpawnRecorder::Install install(recorder);
      using T = TileType;
      // The lists are compared in order, so x has to be the outer loop, y the inner one, and the
      // six calls have to follow the pass's sequence within a cell.
      for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y) {
          // Corner pillars are decided from the empty side of a corner, as in the notch of the
          // L-shaped room; floor cells are passed over.
          if (manager->levelGrid(x, y) != T::Empty) continue;
          const eng::Vec3 p = dressing::tilePosition(*manager, x, y);
          manager->SpawnRoomCornerPillar(T::MainRoom, TileTag::MainRoom_CPillar, x, y, p, {});
          manager->SpawnRoomCornerPillar(T::StandardRoom, TileTag::StandardRoom_CPillar, x, y, p, {});
          manager->SpawnRoomCornerPillar(T::Hallway, TileTag::Hallway_CPillar, x, y, p, {});
          manager->SpawnRoomInvCornerPillar(T::MainRoom, T::Empty, TileTag::MainRoom_CPillar, x, y, p, {}, false);
          // Here MainRoom is the excluded kind: a main room cell beside the corner prevents the
          // standard room's inner pillar, while a hallway cell there does not.
          manager->SpawnRoomInvCornerPillar(T::StandardRoom, T::MainRoom, TileTag::StandardRoom_CPillar, x, y, p, {},
                                            false);
          // The last argument demands hallway on both sides of the corner too, so a corner where
          // hallway and main room meet gets no hallway pillar.
          manager->SpawnRoomInvCornerPillar(T::Hallway, T::Empty, TileTag::Hallway_CPillar, x, y, p, {}, true);
        }
    }
    // No tag filter is needed, because nothing but the six corner calls ran while this recorder
    // was installed.
    for (const dressing::SpawnedObject& o : dressing::buildSpawnReport(*manager, recorder).list)
      byCalls.push_back({*o.tag, o.cell, o.position - dressing::tilePosition(*manager, o.cell.x, o.cell.y),
                         o.eulerAngles.y});
    EXPECT_EQ(byPass, byCalls) << "round " << round;
    placed += byPass.size();
  }
  // Guards against a comparison of empty lists: 20 rounds have to yield more than five pillars on
  // average.
  EXPECT_GT(placed, 100u);
}

TEST_F(Pillars, CornerTestsOfTheOperations) {
  using T = TileType;
  struct Case {
    const char* what;
    T a, b, c;  // around the corner of (3, 3) towards (+1, +1): (4, 3), (3, 4), (4, 4)
    int op;     // 0 corner, 1 inverse corner
    // The outer corner operation takes neither excluded nor forceSame, so those two values have no
    // effect in rows with op 0.
    T ground, excluded;
    bool forceSame, pillar;
  };
  // Several rows differ from a neighbour in one cell, which shows what decides. With StandardRoom
  // as ground, changing b from MainRoom to Hallway turns the inner pillar on; with forceSame,
  // changing b from Hallway to MainRoom turns it off.
  const std::vector<Case> cases = {
      {"outer corner", T::Empty, T::Empty, T::MainRoom, 0, T::MainRoom, T::Empty, false, true},
      {"hallway along the room's side", T::Hallway, T::Empty, T::MainRoom, 0, T::MainRoom, T::Empty, false, true},
      {"not for a hallway's own corner", T::Hallway, T::Empty, T::Hallway, 0, T::Hallway, T::Empty, false, false},
      {"centre cell diagonal", T::Empty, T::Empty, T::MainRoom_Center, 0, T::MainRoom, T::Empty, false, false},
      {"inner corner of one ground", T::MainRoom, T::MainRoom, T::MainRoom, 1, T::MainRoom, T::Empty, false, true},
      {"inner corner, one cell empty", T::MainRoom, T::Empty, T::MainRoom, 1, T::MainRoom, T::Empty, false, false},
      {"standard meets main", T::StandardRoom, T::MainRoom, T::StandardRoom, 1, T::StandardRoom, T::MainRoom, false,
       false},
      {"standard meets hallway", T::StandardRoom, T::Hallway, T::StandardRoom, 1, T::StandardRoom, T::MainRoom, false,
       true},
      {"hallway inner corner, all hallway", T::Hallway, T::Hallway, T::Hallway, 1, T::Hallway, T::Empty, true, true},
      {"hallway inner corner, mixed", T::Hallway, T::MainRoom, T::Hallway, 1, T::Hallway, T::Empty, true, false},
  };
  for (const Case& c : cases) {
    SetUp();
    // Just the neighbours towards (+1, +1) are filled. The other three corners of (3, 3) see empty
    // cells, so a row can spawn one pillar at most.
    manager->levelGrid(4, 3) = c.a;
    manager->levelGrid(3, 4) = c.b;
    manager->levelGrid(4, 4) = c.c;
    const eng::Vec3 p = dressing::tilePosition(*manager, 3, 3);
    if (c.op == 0)
      manager->SpawnRoomCornerPillar(c.ground, TileTag::MainRoom_CPillar, 3, 3, p, {});
    else
      manager->SpawnRoomInvCornerPillar(c.ground, c.excluded, TileTag::MainRoom_CPillar, 3, 3, p, {}, c.forceSame);
    EXPECT_EQ(spawned().size(), c.pillar ? 1u : 0u) << c.what;
  }
}

TEST_F(Pillars, InternalCornerBesideADoor) {
  using T = TileType;
  struct Case {
    const char* what;
    // The ad values are marks in the addon grid and the g values are floor kinds in the level
    // grid. A cell has both, so a hallway door can lie on hallway floor.
    T own, adA, adB, gA, gB, gC;  // A = (4, 3), B = (3, 4), C = (4, 4) seen from (3, 3)
    bool pillar;
  };
  const T E = T::Empty, HD = T::HallwayDoor, WI = T::Wall_Internal, H = T::Hallway, R = T::MainRoom;
  // Rows one and two mirror each other across the diagonal, as do rows four and five. The last two
  // repeat row one with a single change, first the diagonal floor, then the cell's own mark, and
  // either change removes the pillar.
  const std::vector<Case> cases = {
      {"hallway door B, internal wall A", T::Door, WI, HD, R, H, H, true},
      {"hallway door A, internal wall B", T::Door, HD, WI, H, R, H, true},
      {"hallway doors A and B", T::Door, HD, HD, H, H, H, true},
      {"hallway B, hallway door A", T::Door, HD, E, H, H, H, true},
      {"hallway door B, hallway A", T::Door, E, HD, H, H, H, true},
      {"no hallway diagonally", T::Door, WI, HD, R, H, R, false},
      {"the cell has no door", T::Wall_Internal, WI, HD, R, H, H, false},
  };
  for (const Case& c : cases) {
    SetUp();
    manager->levelAddonGrid(3, 3) = c.own;
    manager->levelAddonGrid(4, 3) = c.adA;
    manager->levelAddonGrid(3, 4) = c.adB;
    manager->levelGrid(4, 3) = c.gA;
    manager->levelGrid(3, 4) = c.gB;
    manager->levelGrid(4, 4) = c.gC;
    manager->SpawnInternalCornerPillar(TileTag::MainRoom_CPillar_Internal, 3, 3, dressing::tilePosition(*manager, 3, 3),
                                       {});
    // ASSERT, because the position check below reads the first spawned object.
    ASSERT_EQ(spawned().size(), c.pillar ? 1u : 0u) << c.what;
    if (c.pillar) {
      // Tile (3, 3) stands at 3 * 12 = 36 on x and z, and the corner towards (+1, +1) adds 6 to
      // both.
      EXPECT_TRUE(near(spawned()[0]->transform().position(), {42, 0, 42})) << c.what;
    }
  }
}

TEST_F(Pillars, InternalMiddlePillarBetweenInternalWallsAlongAHallway) {
  // Internal wall cells (3, 3) and (4, 3) with hallway cells south of both.
  manager->levelAddonGrid(3, 3) = TileType::Wall_Internal;
  manager->levelAddonGrid(4, 3) = TileType::Wall_Internal;
  manager->levelGrid(3, 2) = TileType::Hallway;
  manager->levelGrid(4, 2) = TileType::Hallway;
  const eng::Vec3 p = dressing::tilePosition(*manager, 3, 3);
  manager->SpawnInternalMiddlePillars(TileType::Wall_Internal, TileTag::MainRoom_Pillar_Internal, 3, 3, p, {});
  ASSERT_EQ(spawned().size(), 1u);
  // This is (42, 0, 30), the point where the two wall cells and the two hallway cells meet.
  EXPECT_TRUE(near(spawned()[0]->transform().position(), p + eng::Vec3{6, 0, -6}));
  EXPECT_TRUE(near(spawned()[0]->transform().eulerAngles(), {0, 0, 0}));
  // The cell itself must carry the mark.
  manager->SpawnInternalMiddlePillars(TileType::Wall_Internal, TileTag::MainRoom_Pillar_Internal, 3, 2,
                                      dressing::tilePosition(*manager, 3, 2), {});
  // The count still includes the first pillar, as there was no new setup; staying at 1 means that
  // the unmarked hallway cell (3, 2) spawned nothing.
  EXPECT_EQ(spawned().size(), 1u);
}

TEST_F(Pillars, TwoDPillarsUseTheRollAndTheFallingY) {
  manager->is2D = true;
  // One room cell serves both calls: it lies towards (+1, +1) from (4, 4) and towards (-1, -1)
  // from (6, 6).
  paint(5, 5, 5, 5, TileType::MainRoom, 0);
  const eng::Vec3 p = dressing::tilePosition(*manager, 4, 4);
  manager->SpawnRoomCornerPillar(TileType::MainRoom, TileTag::MainRoom_CPillar, 4, 4, p, {});
  ASSERT_EQ(spawned().size(), 1u);
  // A step of +1 in grid y lowers the world y in 2D, so the 3D offset (6, 0, 6) becomes (6, -6,
  // 0).
  EXPECT_TRUE(near(spawned()[0]->transform().position(), p + eng::Vec3{6, -6, 0}));
  EXPECT_TRUE(near(spawned()[0]->transform().eulerAngles(), {0, 0, 0}));
  manager->SpawnRoomCornerPillar(TileType::MainRoom, TileTag::MainRoom_CPillar, 6, 6,
                                 dressing::tilePosition(*manager, 6, 6), {});
  ASSERT_EQ(spawned().size(), 2u);
  // The turn is about z here instead of y, and -180 reads back as 180.
  EXPECT_TRUE(near(spawned()[1]->transform().eulerAngles(), {0, 0, 180})) << "towards (-1, -1): -180";
}

}  // namespace
}  // namespace dressing_test

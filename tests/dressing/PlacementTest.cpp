// Where a spawned copy goes: tile or parent record, offsets in its own axes,
// grouping nodes, inverted rotation, footprints with their turns, stamps.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>

#include "DressingFixture.h"
#include "dressing/QuarterTurn.h"

namespace dressing_test {
namespace {

using Placement = DressingFixture;

GONode always(GONode n) {
  n.alwaysPlace = true;
  return n;
}

TEST_F(Placement, GroupingNodesAndInheritedOffsetsChainTheirRecords) {
  // Tile (12, 0, 24) turned by 90. The group's record: tile + offset (not
  // turned), tile rotation + its rotation, its scale.
  GONode group;
  group.position = {1, 2, 3};
  group.rotation = {0, 30, 0};
  group.scale = {2, 2, 2};
  const int g = add(always(group), TileTag::MainRoom_Floor);

  GONode k = always(object(tpl("dt_K")));
  k.inheritParentOffset = true;
  k.position = {0, 0, 1};  // along the copy's own forward axis
  add(k, {g});
  add(always(object(tpl("dt_L"))), {g});  // from the tile: gets the tile's turn

  GONode m;  // a grouping child under a record: offset turned by the record's rotation
  m.inheritParentOffset = true;
  m.position = {1, 0, 0};
  m.rotation = {0, 10, 0};
  m.scale = {3, 1, 1};
  const int mi = add(always(m), {g});
  GONode q = always(object(tpl("dt_Q")));
  q.inheritParentOffset = true;
  add(q, {mi});

  spawnTag(TileTag::MainRoom_Floor, 1, 2, {12, 0, 24}, {0, 90, 0});
  ASSERT_EQ(names(), (std::vector<std::string>{"dt_K", "dt_L", "dt_Q"}));
  const auto objs = spawned();
  const float s120 = std::sin(120 * 3.14159265f / 180), c120 = std::cos(120 * 3.14159265f / 180);
  EXPECT_TRUE(near(objs[0]->transform().position(), {13 + s120, 2, 27 + c120}));
  EXPECT_TRUE(near(objs[0]->transform().eulerAngles(), {0, 120, 0}));
  EXPECT_TRUE(near(objs[0]->transform().localScale(), {2, 2, 2}));
  EXPECT_TRUE(near(objs[1]->transform().position(), {12, 0, 24}));
  EXPECT_TRUE(near(objs[1]->transform().eulerAngles(), {0, 90, 0}));
  EXPECT_TRUE(near(objs[1]->transform().localScale(), {1, 1, 1}));
  // M: (13, 2, 27) + Ry(120) (1, 0, 0), rotation 130, scale (6, 2, 2).
  EXPECT_TRUE(near(objs[2]->transform().position(), {13 + c120, 2, 27 - s120}));
  EXPECT_TRUE(near(objs[2]->transform().eulerAngles(), {0, 130, 0}));
  EXPECT_TRUE(near(objs[2]->transform().localScale(), {6, 2, 2}));
}

TEST_F(Placement, ASpawnedObjectHandsItsWorldPlacementToItsChildren) {
  // Two parents list one child; it is spawned under each with that parent's record.
  GONode p1 = always(object(tpl("dt_P1")));
  p1.rotation = {0, 45, 0};
  p1.scale = {2, 1, 1};
  GONode p2 = always(object(tpl("dt_P2")));
  p2.position = {0, 0, 5};
  const int a = add(p1, TileTag::Hallway_Floor), b = add(p2, TileTag::Hallway_Floor);
  GONode c = always(object(tpl("dt_C")));
  c.inheritParentOffset = true;
  add(c, {a, b});

  spawnTag(TileTag::Hallway_Floor, 0, 0, {10, 0, 0});
  ASSERT_EQ(names(), (std::vector<std::string>{"dt_P1", "dt_P2", "dt_C", "dt_C"}));
  const auto objs = spawned();
  EXPECT_TRUE(near(objs[2]->transform().position(), {10, 0, 0}));
  EXPECT_TRUE(near(objs[2]->transform().eulerAngles(), {0, 45, 0}));
  EXPECT_TRUE(near(objs[2]->transform().localScale(), {2, 1, 1}));
  EXPECT_TRUE(near(objs[3]->transform().position(), {10, 0, 5}));
  EXPECT_TRUE(near(objs[3]->transform().eulerAngles(), {0, 0, 0}));
}

TEST_F(Placement, RotationFromTemplateOffsetTileAndInversion) {
  struct Case {
    bool is2D, invert, inherit;
    eng::Vec3 templateEuler, offset, tile, expected;
  };
  const std::vector<Case> cases = {
      {false, false, false, {0, 30, 0}, {0, 0, 0}, {0, 90, 0}, {0, 120, 0}},  // keeps the template's turn
      {false, true, false, {0, 0, 0}, {10, 0, 20}, {0, 90, 0}, {10, 270, 20}},  // yaw 90 becomes -90
      {true, true, false, {0, 0, 0}, {0, 0, 0}, {0, 0, 90}, {0, 0, 270}},       // 2D: the roll is negated
      {true, true, false, {0, 0, 0}, {0, 40, 0}, {0, 0, 0}, {0, 40, 0}},        // 2D: the yaw stays
      {false, false, true, {0, 0, 0}, {0, 15, 0}, {0, 90, 0}, {0, 15, 0}},      // no parent record: from the tile
  };
  for (const Case& c : cases) {
    SetUp();
    manager->is2D = c.is2D;
    GONode n = always(object(tpl("dt_R", {0, 5, 0}, c.templateEuler)));
    n.invertRotation = c.invert;
    n.inheritParentOffset = c.inherit;
    n.rotation = c.offset;
    add(n, TileTag::Entrance);
    spawnTag(TileTag::Entrance, 0, 0, {3, 0, 4}, c.tile);
    ASSERT_EQ(spawned().size(), 1u);
    const eng::Transform& t = spawned()[0]->transform();
    const eng::Vec3 expected = c.inherit ? c.expected + c.tile : c.expected;
    EXPECT_TRUE(near(t.eulerAngles(), expected));
    EXPECT_TRUE(near(t.position(), {3, 0, 4})) << "the tile position replaces the template's";
  }
  // With a record, the tile's turn is not added.
  SetUp();
  GONode n = always(object(tpl("dt_R")));
  n.inheritParentOffset = true;
  add(n, TileTag::Entrance);
  const QuarrowTransform record({1, 2, 3}, {0, 15, 0}, {1, 2, 1});
  spawnTag(TileTag::Entrance, 0, 0, {3, 0, 4}, {0, 90, 0}, &record);
  const eng::Transform& t = spawned()[0]->transform();
  EXPECT_TRUE(near(t.eulerAngles(), {0, 15, 0}));
  EXPECT_TRUE(near(t.position(), {1, 2, 3}));
  EXPECT_TRUE(near(t.localScale(), {1, 2, 1}));
}

TEST_F(Placement, UnderAPlacedLevelManagerTheTilePositionIsWorldAndTheTurnLocal) {
  // The manager's object stands at (100, 0, 0), turned by 90 and scaled by 2.
  manager->transform().setLocalPosition({100, 0, 0});
  manager->transform().setLocalEulerAngles({0, 90, 0});
  manager->transform().setLocalScale({2, 2, 2});
  GONode n = always(object(tpl("dt_W")));
  n.position = {0, 0, 1};
  add(n, TileTag::Exit);
  spawnTag(TileTag::Exit, 0, 0, {12, 0, 0}, {0, 90, 0});
  const eng::Transform& t = spawned()[0]->transform();
  // The copy's local yaw, read after parenting, is 270; the tile adds 90.
  EXPECT_TRUE(near(t.localEulerAngles(), {0, 0, 0}));
  EXPECT_TRUE(near(t.eulerAngles(), {0, 90, 0}));
  EXPECT_TRUE(near(t.position(), {13, 0, 0})) << "the offset runs along the copy's own forward axis, unscaled";
  EXPECT_TRUE(near(t.lossyScale(), {1, 1, 1}));
}

TEST_F(Placement, OffsetRunsAlongTheCopysAxesAndScalesMultiply) {
  GONode n = always(object(tpl("dt_O")));
  n.position = {0, 0, 2};
  n.scale = {2, 3, 4};
  add(n, TileTag::Exit);
  spawnTag(TileTag::Exit, 0, 0, {0, 0, 0}, {0, 90, 0});
  const eng::Transform& t = spawned()[0]->transform();
  EXPECT_TRUE(near(t.position(), {2, 0, 0}));
  EXPECT_TRUE(near(t.localScale(), {2, 3, 4}));
}

TEST_F(Placement, StampsAndStaticFlag) {
  paint(2, 2, 2, 2, TileType::MainRoom, 3);
  GONode n = always(object(tpl("dt_T")));
  n.addTileObject = true;
  n.isStatic = false;
  add(n, TileTag::MainRoom_Center);
  add(always(object(tpl("dt_U"))), TileTag::MainRoom_Center);
  spawnTag(TileTag::MainRoom_Center, 2, 2);
  spawnTag(TileTag::MainRoom_Center, 5, 4);  // no room there
  const auto objs = spawned();
  ASSERT_EQ(objs.size(), 4u);
  const TileObject* a = objs[0]->getComponent<TileObject>();
  const TileObject* b = objs[2]->getComponent<TileObject>();
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->tileCoord, Coord(2, 2));
  EXPECT_EQ(a->roomIndex, 3);
  EXPECT_EQ(b->tileCoord, Coord(5, 4));
  EXPECT_EQ(b->roomIndex, -1);
  EXPECT_FALSE(objs[0]->isStatic());
  EXPECT_TRUE(objs[1]->isStatic());
  EXPECT_EQ(objs[1]->getComponent<TileObject>(), nullptr);
}

// Which of the eight neighbours (or the cell) got marked, as offsets.
std::vector<Coord> marked(const LevelManager& lm, int x, int y) {
  std::vector<Coord> out;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (lm.levelCustomTypeGrid.inside(x + dx, y + dy) &&
          lm.levelCustomTypeGrid(x + dx, y + dy) == TileType::CustomType)
        out.push_back({dx, dy});
  return out;
}

TEST_F(Placement, FootprintTurnsWithTheCopysYaw) {
  struct Case {
    bool is2D;
    eng::Vec3 tileRotation;
    int mask;
    Coord expected;
  };
  // Mask 2 is the offset (0, -1); one turn takes (dx, dy) to (dy, -dx).
  const std::vector<Case> cases = {
      {false, {0, 0, 0}, 2, {0, -1}},    {false, {0, 90, 0}, 2, {-1, 0}},  {false, {0, 180, 0}, 2, {0, 1}},
      {false, {0, 270, 0}, 2, {1, 0}},   {false, {0, 360, 0}, 2, {0, -1}}, {false, {0, 45, 0}, 2, {0, -1}},
      {false, {0, 135, 0}, 2, {0, 1}},   {false, {0, 225, 0}, 2, {0, 1}},  {false, {0, 315, 0}, 2, {0, -1}},
      {false, {0, 90, 0}, 32, {0, -1}},  {false, {0, -90, 0}, 2, {1, 0}},  {true, {0, 0, 90}, 2, {0, -1}},
  };
  for (const Case& c : cases) {
    SetUp();
    manager->is2D = c.is2D;
    GONode n = always(object(tpl("dt_F")));
    n.markOnCustomTileTypeMap = true;
    n.customTilePattern = c.mask;
    add(n, TileTag::StandardRoom_Center);
    spawnTag(TileTag::StandardRoom_Center, 3, 3, {}, c.tileRotation);
    EXPECT_EQ(marked(*manager, 3, 3), std::vector<Coord>{c.expected})
        << "yaw " << c.tileRotation.y << " mask " << c.mask << (c.is2D ? " 2D" : "");
  }
}

// The masks a quarter turn maps onto themselves, which spawning marks
// without the copy's yaw: checked against the turn itself for every mask,
// higher bits included.
TEST(FootprintTurn, InvariantMasksAreThoseATurnLeavesAlone) {
  for (int mask = 0; mask < 1024; ++mask) {
    std::array<bool, 9> cells{};
    for (std::size_t n = 0; n < 9; ++n) cells[n] = (mask >> n) & 1;
    std::array<bool, 9> turned = cells;
    dressing::quarterTurn<3>(turned);
    EXPECT_EQ(dressing::turnInvariantFootprint(mask), turned == cells) << "mask " << mask;
  }
}

TEST_F(Placement, FootprintMasksAndTheGridEdge) {
  manager->MarkCustomTileType(3, 3, 16, 0);
  EXPECT_EQ(marked(*manager, 3, 3), (std::vector<Coord>{{0, 0}}));
  grid(7, 7);
  manager->MarkCustomTileType(3, 3, 495 | 1024, 0);  // higher bits are ignored
  EXPECT_EQ(marked(*manager, 3, 3).size(), 8u);
  EXPECT_NE(manager->levelCustomTypeGrid(3, 3), TileType::CustomType);
  grid(7, 7);
  manager->MarkCustomTileType(0, 6, 511, 0);
  EXPECT_EQ(marked(*manager, 0, 6), (std::vector<Coord>{{0, -1}, {1, -1}, {0, 0}, {1, 0}}));
}

}  // namespace
}  // namespace dressing_test

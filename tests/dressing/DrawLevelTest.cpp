// The drawing pass: what each kind of cell gets and in which order, the
// obstacle draw, tile positions, the custom-tag sweep, the completion event,
// the spawn report, and a generated level dressed twice from one seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DressingFixture.h"
#include "dressing/SpawnReport.h"
#include "engine/core/Behaviour.h"

namespace dressing_test {
namespace {

// Paints small grids by hand, hangs template nodes under tile tags or custom roots, runs the
// drawing pass, and compares the spawned objects, the grid marks and the number of random draws
// with values worked out in the test. Nodes and cells have to be in place before draw(), which
// works from both. Objects are recognised by their template names and, where stamped, by their
// cells. Tests that try several settings call SetUp() in each round to start from a fresh level.
// The last fixture runs the whole generator in place of a painted grid.
class Drawing : public DressingFixture {
 protected:
  // Every tag root lists one always-placed object named after the tag,
  // stamped with its cell.
  void everyTag() {
    // A tag's value is also the index of its root node, so {t} hangs the node under the root of
    // tag t.
    for (int t = 0; t < 26; ++t) {
      GONode n = object(tpl(std::string("dt_") + tileTagName(static_cast<TileTag>(t))));
      // Placement without a draw keeps the object certain and leaves the random numbers to the
      // obstacles, whose draws are counted in other tests.
      n.alwaysPlace = true;
      // The stamp holds the cell that at() looks for; without it the object would be passed over
      // there.
      n.addTileObject = true;
      add(n, {t});
    }
  }
  // The names spawned for one cell, in order.
  std::vector<std::string> at(int x, int y) const {
    std::vector<std::string> out;
    for (eng::SceneObject* o : spawned())
      if (const TileObject* s = o->getComponent<TileObject>(); s && s->tileCoord == Coord(x, y))
        out.push_back(o->name());
    return out;
  }
  // A custom tag table of n tags, each matching every cell in every turn.
  CustomTileTags& customTags(int n) {
    CustomTileTags tags;
    for (int i = 0; i < n; ++i) {
      tags.customTitleTags.push_back("Custom" + std::to_string(i));
      CustomTitleTagPattern p;
      // A pattern of 3 by 3 cells has the cell under test at index 4, the centre; tests overwrite
      // that entry to narrow the match.
      p.dimension = 3;
      p.Init();
      tags.customTitleTagPatterns.push_back(p);
      // The lists run side by side, with entry i of each belonging to tag i, so every one of them
      // has to grow in each turn of the loop.
      tags.customTitleTagNegatingPatterns.push_back(std::nullopt);
      tags.checkFullRotation.push_back(false);
      tags.spawnFullRotation.push_back(false);
      tags.inConflict.push_back(false);
    }
    theme->customTileTagFile = tags;
    // The reference is to the theme's own table and not to the local one, so a test can still
    // change patterns and flags before it calls draw().
    return *theme->customTileTagFile;
  }
  // Appends a root for a custom tag with one always-placed object under it and returns the root's
  // index. The object is appended right after the root, so tests reach it as go(r + 1). With clear
  // set, the root wipes the custom type grid between its matches.
  int customRoot(int tagIndex, const std::string& templateName, bool clear = false) {
    // Taken before the root is appended, the size of the list is the index the root is about to
    // get.
    const int r = static_cast<int>(theme->nodes.size());
    CTTNode& root = std::get<CTTNode>(theme->nodes.emplace_back(std::in_place_type<CTTNode>));
    root.index = r;
    root.customTileTagIndex = tagIndex;
    root.clearPrevCustomTileTypes = clear;
    GONode n = object(tpl(templateName));
    n.alwaysPlace = true;
    add(std::move(n), {r});
    return r;
  }
};

TEST_F(Drawing, WithoutAThemeNothingIsDressedAndNothingAnnounced) {
  manager->levelTheme = nullptr;
  EXPECT_FALSE(draw());
  engine.runFrames(2);
  EXPECT_TRUE(log.contains("no theme"));
  EXPECT_TRUE(spawned().empty());
}

TEST_F(Drawing, GridsOfTheWrongSizeAreRefused) {
  everyTag();
  paint(2, 2, 2, 2, TileType::MainRoom);
  // The grids stay 7 by 7 while the manager now claims a width of 9.
  manager->xSize = 9;
  EXPECT_FALSE(draw());
  EXPECT_TRUE(log.contains("do not match"));
  EXPECT_TRUE(spawned().empty());
}

TEST_F(Drawing, DressesInTheFrameItStartsAndAnnouncesInTheNext) {
  everyTag();
  paint(2, 2, 2, 2, TileType::Hallway);
  int fired = 0;
  manager->onLevelGenerationComplete.addListener([&] { ++fired; });
  // Starting the task runs it at once up to its first wait, so the objects exist when this
  // returns, before any frame has run; the event comes after that wait.
  manager->startTask(manager->DrawLevel());
  EXPECT_FALSE(spawned().empty());
  EXPECT_EQ(fired, 0);
  engine.runFrames(1);
  EXPECT_EQ(fired, 1);
  // Two more frames would show a second announcement, which must not come.
  engine.runFrames(2);
  EXPECT_EQ(fired, 1);
}

TEST_F(Drawing, EntranceAndExitGetOnlyTheirOwnTagAndCountAsFloorForNeighbours) {
  everyTag();
  paint(2, 2, 4, 4, TileType::MainRoom, 0);
  // Entrance and exit lie on the left and right edge of the 3 by 3 room. A plain room cell there
  // would put a wall on its empty neighbour, which for the entrance is (1, 3).
  manager->levelGrid(2, 3) = TileType::Entrance;
  manager->levelGrid(4, 3) = TileType::Exit;
  ASSERT_TRUE(draw());
  EXPECT_EQ(at(2, 3), std::vector<std::string>{"dt_Entrance"});
  EXPECT_EQ(at(4, 3), std::vector<std::string>{"dt_Exit"});
  EXPECT_TRUE(at(1, 3).empty()) << "the entrance puts no wall or pillar on its empty neighbour";
  // The room cells beside the entrance put no wall towards it.
  EXPECT_EQ(manager->levelAddonGrid(2, 3), TileType::Empty);
  EXPECT_EQ(manager->levelAddonGrid(1, 3), TileType::Empty);
}

TEST_F(Drawing, CentreCellGetsItsFloorFirstAndItsCentrePieceLast) {
  everyTag();
  paint(3, 3, 3, 3, TileType::StandardRoom_Center, 0);
  ASSERT_TRUE(draw());
  // Walls of this lone cell are stamped with the neighbouring cells they stand on, so only the two
  // pieces of the cell itself are listed.
  EXPECT_EQ(at(3, 3), (std::vector<std::string>{"dt_StandardRoom_Floor", "dt_StandardRoom_Center"}));
}

TEST_F(Drawing, CellPositionsIn3DAnd2D) {
  for (bool is2D : {false, true}) {
    SetUp();
    everyTag();
    manager->is2D = is2D;
    paint(3, 2, 3, 2, TileType::Hallway);
    ASSERT_TRUE(draw());
    const auto objs = spawned();
    const auto floor = std::find_if(objs.begin(), objs.end(),
                                    [](const eng::SceneObject* o) { return o->name() == "dt_Hallway_Floor"; });
    ASSERT_NE(floor, objs.end());
    // A cell is 12 units wide, so cell (3, 2) has x = 3 * 12 = 36. Its second coordinate gives z =
    // 24 in 3D but y = -24 in 2D, where higher cells lie further down.
    EXPECT_EQ((*floor)->transform().position(), is2D ? eng::Vec3(36, -24, 0) : eng::Vec3(36, 0, 24));
  }
}

// Notes, as it wakes, whether its object has a parent yet.
class ParentAtWake : public eng::Behaviour {
 public:
  // Only the vector's address is kept, so the vector has to outlive every object that may still
  // wake with this script.
  explicit ParentAtWake(std::vector<bool>& seen) : seen_(&seen) {}
  void awake() override { seen_->push_back(transform().parent() != nullptr); }

 private:
  std::vector<bool>* seen_;
};

// A copy with a script wakes before it is put under the level manager; a
// copy without one (cloned from the second copy on) is linked under it as
// it is made. Both end up alike: under the manager, in spawn order, at the
// same placement.
TEST_F(Drawing, ScriptedCopiesWakeBeforeTheyHaveAParent) {
  std::vector<bool> seen;
  eng::templates().add(
      "dt_scripted", [&seen](eng::SceneObject& root) { root.addComponent<ParentAtWake>(seen); }, {0, 1, 0},
      eng::Quat::euler(0, 90, 0));
  // Both templates have the same offset and turn, so any difference in placement must come from
  // the way the copy was made.
  for (const std::string& name : {std::string("dt_scripted"), tpl("dt_bare", {0, 1, 0}, {0, 90, 0})}) {
    GONode n = object(name);
    n.alwaysPlace = true;
    add(n, TileTag::Hallway_Floor);
  }
  paint(2, 2, 4, 2, TileType::Hallway);
  ASSERT_TRUE(draw());
  eng::templates().add("dt_scripted", nullptr);  // the builder refers to `seen`
  // One entry for each of the three cells, and no copy had a parent when it woke.
  EXPECT_EQ(seen, std::vector<bool>(3, false));
  const auto objs = spawned();
  // Three cells with two objects each: the scripted copy has the even index and the bare one the
  // odd index after it.
  ASSERT_EQ(objs.size(), 6u);
  for (std::size_t i = 0; i < objs.size(); i += 2) {
    EXPECT_EQ(objs[i]->name(), "dt_scripted");
    EXPECT_EQ(objs[i + 1]->name(), "dt_bare");
    const eng::Transform& a = objs[i]->transform();
    const eng::Transform& b = objs[i + 1]->transform();
    EXPECT_EQ(a.localPosition(), b.localPosition());
    EXPECT_EQ(a.localRotation(), b.localRotation());
    EXPECT_EQ(a.localScale(), b.localScale());
  }
}

TEST_F(Drawing, ObstaclesDrawOncePerCellAndTurnTemporaryByTheShare) {
  for (float share : {100.0f, 0.0f, 50.0f}) {
    SetUp();
    everyTag();
    paint(1, 1, 5, 5, TileType::MainRoom, 0);
    // These stand in the order the pass visits them, by x and then by y, because the i-th draw
    // predicted below has to belong to the i-th obstacle.
    const std::vector<Coord> obstacles{{2, 2}, {2, 4}, {4, 3}};
    for (Coord c : obstacles) manager->levelAddonGrid(c.x, c.y) = TileType::PermanentObstacle;
    manager->percentageTemporaryObstacles = share;
    // The replay yields the numbers the pass is about to draw without using any of them up, so the
    // outcome can be worked out beforehand.
    eng::Random r = replay();
    const eng::Random::State before = r.state();
    std::vector<bool> temporary;
    // A draw equal to the share still counts as temporary. At 100 each obstacle turns, while at 0
    // only a draw of exactly 0 would, so the checks follow the replay and not a fixed answer.
    for (std::size_t i = 0; i < obstacles.size(); ++i) temporary.push_back(r.value() <= share / 100.0f);
    ASSERT_TRUE(draw());
    EXPECT_EQ(drawsSince(before), 3) << share;
    for (std::size_t i = 0; i < obstacles.size(); ++i) {
      const Coord c = obstacles[i];
      if (share == 100.0f) {
        EXPECT_TRUE(temporary[i]);
      }
      const auto names = at(c.x, c.y);
      // The obstacle is spawned after the floor, so it is the last name in its cell.
      EXPECT_EQ(names.back(), temporary[i] ? "dt_Temporary_Obstacles" : "dt_Permanent_Obstacles") << share;
      EXPECT_EQ(manager->levelAddonGrid(c.x, c.y),
                temporary[i] ? TileType::TemporaryObstacle : TileType::PermanentObstacle);
    }
  }
  // No obstacle cell: no draw at all.
  SetUp();
  everyTag();
  paint(1, 1, 5, 5, TileType::MainRoom, 0);
  const eng::Random::State before = eng::random().state();
  ASSERT_TRUE(draw());
  EXPECT_EQ(drawsSince(before), 0);
}

TEST_F(Drawing, DoorMarksReplaceObstacleMarksBeforeTheirDraw) {
  everyTag();
  rooms(2);
  paint(1, 1, 2, 2, TileType::MainRoom, 0);
  // The rooms touch between x = 2 and x = 3, so the door lies between (2, 1) and (3, 1), the first
  // pair of cells along that border.
  paint(3, 1, 4, 2, TileType::MainRoom, 1);
  manager->levelAddonGrid(2, 1) = TileType::PermanentObstacle;  // gets the door of room 0
  manager->levelAddonGrid(3, 1) = TileType::PermanentObstacle;  // marked as the door's far side first
  manager->levelAddonGrid(1, 2) = TileType::PermanentObstacle;  // stays an obstacle
  const eng::Random::State before = eng::random().state();
  ASSERT_TRUE(draw());
  // Of the three obstacle marks two give way to the door, and only the one at (1, 2) is left to
  // draw for.
  EXPECT_EQ(drawsSince(before), 1);
  // Either kind counts, since the draw decides which of them a remaining obstacle becomes.
  const auto obstacle = [&](int x, int y) {
    const auto n = at(x, y);
    return std::count(n.begin(), n.end(), "dt_Permanent_Obstacles") +
           std::count(n.begin(), n.end(), "dt_Temporary_Obstacles");
  };
  EXPECT_EQ(obstacle(2, 1), 0);
  EXPECT_EQ(obstacle(3, 1), 0);
  EXPECT_EQ(obstacle(1, 2), 1);
}

TEST_F(Drawing, CustomRootsSweepInTheOrderOfTheirTagIndex) {
  grid(2, 1);
  CustomTileTags& tags = customTags(4);
  customRoot(1, "dt_second");
  customRoot(0, "dt_first");
  customRoot(1, "dt_second_again");  // a second root of the same tag
  customRoot(7, "dt_out_of_range");
  customRoot(2, "dt_in_conflict");
  customRoot(3, "dt_no_pattern");
  tags.inConflict[2] = true;
  tags.customTitleTagPatterns[3] = std::nullopt;
  ASSERT_TRUE(draw());
  // A root goes over both cells before the next root starts, and roots of the same tag keep their
  // order in the theme. The other three add nothing: tag 7 is past the table of four, tag 2 is in
  // conflict and tag 3 has no pattern.
  EXPECT_EQ(names(), (std::vector<std::string>{"dt_first", "dt_first", "dt_second", "dt_second", "dt_second_again",
                                               "dt_second_again"}));
}

TEST_F(Drawing, CustomSpawnsAreTurnedByTheMatchingAngle) {
  for (bool is2D : {false, true}) {
    SetUp();
    manager->is2D = is2D;
    grid(1, 1);
    CustomTileTags& tags = customTags(1);
    tags.checkFullRotation[0] = true;
    tags.spawnFullRotation[0] = true;
    customRoot(0, "dt_turned");
    ASSERT_TRUE(draw());
    std::vector<float> angles;
    for (eng::SceneObject* o : spawned()) {
      const eng::Vec3 e = o->transform().eulerAngles();
      // The turn is about z in 2D and about y in 3D, and the other of the two angles has to stay
      // 0.
      angles.push_back(is2D ? e.z : e.y);
      EXPECT_EQ(is2D ? e.y : e.z, 0.0f);
    }
    // The pattern matches the single cell in every turn, which gives four objects, listed in the
    // order the turns are tried.
    EXPECT_EQ(angles, (std::vector<float>{0, 270, 180, 90}));
  }
}

TEST_F(Drawing, ARootThatClearsTheCustomGridSeesNoFootprintsWhileMatching) {
  for (bool clear : {false, true}) {
    SetUp();
    grid(3, 3);
    CustomTileTags& tags = customTags(1);
    CustomTitleTagPattern negation;
    negation.dimension = 3;
    negation.data = std::vector<std::int32_t>(9, 0);
    (*negation.data)[4] = 16384;  // not where a footprint lies
    // This holds the tag back on a cell that an earlier footprint already covers, so the number of
    // spawns shows whether the footprints were seen.
    tags.customTitleTagNegatingPatterns[0] = negation;
    const int r = customRoot(0, "dt_claim", clear);
    GONode& claim = go(r + 1);
    claim.markOnCustomTileTypeMap = true;
    // 511 has bits 0 to 8 set, one for each cell of the 3 by 3 footprint; the centre alone would
    // be bit 4, which is 16.
    claim.customTilePattern = 511;
    ASSERT_TRUE(draw());
    if (clear) {
      // No cell sees an earlier footprint, so all nine match. The last one lies around (2, 2) and
      // is cut off by the grid's edge, which leaves (1..2, 1..2) marked.
      EXPECT_EQ(spawned().size(), 9u);
      for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y)
          EXPECT_EQ(manager->levelCustomTypeGrid(x, y), x >= 1 && y >= 1 ? TileType::CustomType : TileType::Empty)
              << "only the last cell's footprint remains";
    } else {
      // (0, 0) claims (0..1, 0..1); (0, 2) and (2, 0) claim the rest but (2, 2).
      EXPECT_EQ(spawned().size(), 4u);
    }
  }
}

TEST_F(Drawing, AClearingRootClearsAfterItsLastMatchUnlessTheLastCellMatched) {
  // The pattern matches at one cell only; the clear due after its footprint
  // comes at the next cell, which the last cell of the grid lacks.
  struct Case {
    Coord at;
    bool footprintStays;
  };
  // Cells are visited by x and then by y. After a match at (2, 1) there is still (2, 2), where the
  // clear takes place; after a match at (2, 2) no cell follows and the footprint stays.
  for (const Case& c : {Case{{1, 1}, false}, Case{{2, 1}, false}, Case{{2, 2}, true}}) {
    SetUp();
    grid(3, 3);
    // The only wall in the grid, so the pattern matches exactly once.
    manager->levelAddonGrid(c.at.x, c.at.y) = TileType::Wall;
    CustomTileTags& tags = customTags(1);
    (*tags.customTitleTagPatterns[0]->data)[4] = 64;  // Wall at the centre
    const int r = customRoot(0, "dt_claim", true);
    GONode& claim = go(r + 1);
    claim.markOnCustomTileTypeMap = true;
    claim.customTilePattern = 16;  // its own cell
    ASSERT_TRUE(draw());
    EXPECT_EQ(spawned().size(), 1u);
    for (int x = 0; x < 3; ++x)
      for (int y = 0; y < 3; ++y)
        EXPECT_EQ(manager->levelCustomTypeGrid(x, y),
                  c.footprintStays && Coord(x, y) == c.at ? TileType::CustomType : TileType::Empty)
            << "match at (" << c.at.x << ", " << c.at.y << "), cell (" << x << ", " << y << ")";
  }
}

TEST_F(Drawing, SpawnReportNamesTheTagOfEveryObject) {
  everyTag();
  paint(2, 2, 2, 2, TileType::MainRoom, 0);
  customTags(1);
  customRoot(0, "dt_custom");
  dressing::SpawnRecorder recorder;
  {
    // Recording lasts as long as this object, so the braces end it before the single spawn at the
    // end of the test.
    dressing::SpawnRecorder::Install install(recorder);
    ASSERT_TRUE(draw());
  }
  const dressing::SpawnReport report = dressing::buildSpawnReport(*manager, recorder);
  EXPECT_EQ(report.total, spawned().size());
  EXPECT_EQ(report.perTag.at("MainRoom_Floor"), 1u);
  EXPECT_EQ(report.perTag.count("MainRoom_Center"), 0u);
  // The room is one cell with empty neighbours on all sides, which makes four walls and four
  // corner pillars.
  EXPECT_EQ(report.perTag.at("MainRoom_Wall"), 4u);
  EXPECT_EQ(report.perTag.at("MainRoom_CPillar"), 4u);
  // The custom pattern matches every cell of the 7 by 7 grid, painted or not.
  EXPECT_EQ(report.perCustomTag.at("Custom0"), 49u);
  EXPECT_EQ(report.perTemplate.at("dt_custom"), 49u);
  const auto firstWall = std::find_if(report.list.begin(), report.list.end(),
                                      [](const dressing::SpawnedObject& o) { return o.tag == TileTag::MainRoom_Wall; });
  ASSERT_NE(firstWall, report.list.end());
  const dressing::SpawnedObject& wall = *firstWall;
  EXPECT_EQ(wall.templateName, "dt_MainRoom_Wall");
  EXPECT_EQ(wall.tag, TileTag::MainRoom_Wall);
  EXPECT_EQ(wall.cell, Coord(1, 2));
  // The wall is stamped with the empty cell (1, 2) but stands on the edge it shares with (2, 2): x
  // is halfway between 12 and 24, and z is 2 * 12.
  EXPECT_TRUE(near(wall.position, {18, 0, 24}));
  EXPECT_TRUE(near(wall.eulerAngles, {0, 270, 0}));
  ASSERT_TRUE(wall.stamp);
  EXPECT_EQ(wall.stamp->tileCoord, Coord(1, 2));
  EXPECT_TRUE(wall.isStatic);
  // Nothing is recorded without a recorder installed.
  const std::size_t recorded = recorder.records().size();
  spawnTag(TileTag::MainRoom_Floor, 2, 2);
  EXPECT_EQ(recorder.records().size(), recorded);
}

TEST_F(Drawing, ABrokenThemeEndsThePassWithoutAnnouncing) {
  everyTag();
  link(static_cast<int>(TileTag::Hallway_Floor), 3);  // a tag root listed as a child
  paint(2, 2, 2, 2, TileType::Hallway);
  EXPECT_FALSE(draw());
  EXPECT_TRUE(log.contains("not an object node"));
}

// ---- a generated level

struct Snapshot {
  // Values are copied out instead of keeping the objects, because the first level is compared only
  // after a second one has been generated.
  std::string name;
  eng::Vec3 position, euler, scale;
  bool isStatic;
  // Floats are compared exactly, with no tolerance, so a repeated seed has to reproduce each
  // number.
  bool operator==(const Snapshot&) const = default;
};

class GeneratedLevel : public Drawing {
 protected:
  // Runs the whole generation with the seed; returns the objects dressed.
  std::vector<Snapshot> generateAndDress(std::int32_t seed) {
    bool done = false;
    const int id = manager->onLevelGenerationComplete.addListener([&] { done = true; });
    manager->seed = seed;
    manager->startTask(manager->GenerateLevel());
    // The limit turns a generation that never completes into a failed check instead of an endless
    // loop.
    for (int f = 0; f < 2000 && !done; ++f) engine.runFrames(1);
    // The listener writes to the local flag, so it has to go before this function returns;
    // otherwise the next generation would write to a variable that no longer exists.
    manager->onLevelGenerationComplete.removeListener(id);
    EXPECT_TRUE(done);
    std::vector<Snapshot> out;
    for (eng::SceneObject* o : spawned()) {
      const eng::Transform& t = o->transform();
      out.push_back({o->name(), t.position(), t.eulerAngles(), t.lossyScale(), o->isStatic()});
    }
    return out;
  }
};

TEST_F(GeneratedLevel, OneSeedDressedTwiceGivesTheSameObjectsInTheSameOrder) {
  everyTag();
  // Randomness on top: a selection of several under every floor, with
  // randomised offsets, and a footprinting custom tag.
  for (TileTag floor : {TileTag::MainRoom_Floor, TileTag::StandardRoom_Floor, TileTag::Hallway_Floor})
    for (int i = 0; i < 3; ++i) {
      GONode deco = object(tpl("dt_deco" + std::to_string(i)));
      deco.placeSolitary = false;
      deco.tileProbability = 0.5f + static_cast<float>(i);
      deco.randomizeOffset = true;
      deco.maxPosition = {3, 0, 3};
      deco.maxRotation = {0, 360, 0};
      add(deco, floor);
    }
  CustomTileTags& tags = customTags(1);
  (*tags.customTitleTagPatterns[0]->data)[4] = 2;  // main-room cells
  tags.checkFullRotation[0] = true;
  const int r = customRoot(0, "dt_custom");
  go(r + 1).markOnCustomTileTypeMap = true;
  go(r + 1).customTilePattern = 16;

  const std::vector<Snapshot> first = generateAndDress(7);
  // There is no SetUp() in between, so nothing the first run left in the grids or the random state
  // may change the second.
  const std::vector<Snapshot> second = generateAndDress(7);
  // Two empty lists would be equal as well, so the level must first prove to have a fair number of
  // objects.
  ASSERT_GT(first.size(), 100u);
  EXPECT_TRUE(first == second);

  const auto count = [&](const std::string& name) {
    return std::count_if(first.begin(), first.end(), [&](const Snapshot& s) { return s.name == name; });
  };
  EXPECT_EQ(count("dt_Entrance"), 1);
  EXPECT_EQ(count("dt_Exit"), 1);
  // The seed decides which kind of room gets the doors, so the two kinds are counted together.
  EXPECT_GT(count("dt_MainRoom_Door") + count("dt_StandardRoom_Door"), 0);
  int doors = 0, hallwayDoors = 0;
  // The marks read here are those of the second generation; the first is known only through its
  // snapshots.
  for (TileType t : manager->levelAddonGrid.cells()) {
    doors += t == TileType::Door;
    hallwayDoors += t == TileType::HallwayDoor;
  }
  EXPECT_GT(doors, 0);
  EXPECT_GT(hallwayDoors, 0);
}

}  // namespace
}  // namespace dressing_test

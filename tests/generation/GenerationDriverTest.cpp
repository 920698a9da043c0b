// The generation task: attempts, retries, events, the registered manager.
#include <gtest/gtest.h>

#include "LevelFixture.h"

// Runs GenerateLevel as an engine task and checks what it leaves behind: the seed, the grids, the
// two events and the running flag. The first attempt is made inside startTask, and a failed one
// costs a frame and replaces the seed. A request made before the task has ended is refused, so
// tests that generate again first run a few frames beyond the layout event. The static
// LevelManager::instance outlives a test and has to be reset between them.
TEST(GenerationDriver, BaseBuilderRetriesForeverWithADeterministicSeedChain) {
  // A manager still registered from an earlier test would make this one destroy itself.
  LevelManager::instance.reset();
  eng::Engine engine;
  eng::LogCapture log;
  eng::SceneObject& go = engine.createObject("LevelManager");
  auto& lm = go.addComponent<LevelManager>();
  go.addComponent<LBuilder>();
  int events = 0;
  lm.onLevelLayoutComplete.addListener([&] { ++events; });
  lm.onLevelGenerationComplete.addListener([&] { ++events; });
  lm.seed = 42;
  lm.startTask(lm.GenerateLevel());
  // The base builder draws nothing, so each new seed is the first draw after seeding.
  std::int32_t expected = 42;
  for (int frame = 0; frame < 5; ++frame) {
    engine.runFrames(1);
    // A separate generator, seeded with the seed just expected, repeats the manager's draw. The
    // chain moves one link per frame: 42 yields the first value, that value seeds the next
    // generator, and so on.
    eng::Random r(expected);
    expected = r.range(-2147483647, 2147483647);
    EXPECT_EQ(lm.seed, expected) << "frame " << frame;
    EXPECT_LT(lm.xSize, 0);
  }
  EXPECT_EQ(events, 0);
  EXPECT_TRUE(lm.generationRunning());
  LevelManager::instance.reset();
}

TEST_F(LevelFixture, SuccessFiresLayoutCompleteOneFrameLater) {
  manager->seed = 1;
  int layoutFrame = -1;
  manager->onLevelLayoutComplete.addListener([&] { layoutFrame = int(engine.time().frameCount); });
  manager->startTask(manager->GenerateLevel());
  EXPECT_GT(manager->xSize, 0) << "the first attempt runs at once";
  EXPECT_EQ(layoutFrame, -1);
  engine.runFrames(1);
  EXPECT_EQ(layoutFrame, 1);
  EXPECT_TRUE(log.contains("no theme")) << "the drawing pass without a theme says so";
  engine.runFrames(2);
  EXPECT_FALSE(manager->generationRunning());
}

TEST_F(LevelFixture, GridsAfterALayout) {
  for (int seed : {0, 1, 2, 3, 7, 99, -5, 123456}) {
    manager->seed = seed;
    ASSERT_GT(generate(), 0);
    const int xs = manager->xSize, ys = manager->ySize;
    int entrances = 0, exits = 0;
    for (int x = 0; x < xs; ++x)
      for (int y = 0; y < ys; ++y) {
        TileType k = manager->levelGrid(x, y);
        EXPECT_EQ(manager->levelCustomTypeGrid(x, y), TileType::Empty);
        // The grid is one cell larger than the level on each side, so the outermost rows and
        // columns hold no floor.
        if (x == 0 || y == 0 || x == xs - 1 || y == ys - 1) {
          EXPECT_EQ(k, TileType::Empty) << "border";
        }
        entrances += k == TileType::Entrance;
        exits += k == TileType::Exit;
        TileType a = manager->levelAddonGrid(x, y);
        EXPECT_TRUE(a == TileType::Empty || a == TileType::PermanentObstacle);
        // Obstacles lie on room floor only, which keeps them off hallways, the entrance and the
        // exit.
        if (a == TileType::PermanentObstacle) {
          EXPECT_TRUE(k == TileType::MainRoom || k == TileType::StandardRoom || k == TileType::MainRoom_Center ||
                      k == TileType::StandardRoom_Center);
        }
        // Every floor cell belongs to a room or a hallway segment.
        EXPECT_EQ(k != TileType::Empty, manager->roomGrid(x, y) >= 0) << x << "," << y;
      }
    EXPECT_EQ(entrances, 1);
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(builder->foundExit);
    EXPECT_EQ(manager->levelGrid(builder->exitCoord.x, builder->exitCoord.y), TileType::Exit);
    EXPECT_EQ(manager->levelGrid(builder->entranceCoord.x, builder->entranceCoord.y), TileType::Entrance);
    // The room records stay for the drawing pass; the rest is torn down.
    EXPECT_FALSE(builder->roomList.empty());
    EXPECT_TRUE(builder->hallwayList.empty());
    EXPECT_TRUE(builder->connectedRooms.empty());
    // Lets the task end. Otherwise the next generate() would be refused, wait in vain for the
    // event and return -1.
    engine.runFrames(3);
  }
}

TEST_F(LevelFixture, SameSeedSameLevelAndMarkersAreCleanedUp) {
  manager->seed = 5;
  ASSERT_GT(generate(), 0);
  const auto first = gridHash(*manager);
  // Retries overwrite manager->seed, so this is the seed of the attempt that succeeded, and 5 has
  // to be set again below.
  const auto seedUsed = manager->seed;
  engine.runFrames(3);
  EXPECT_EQ(manager->transform().childCount(), 0) << "room and hallway markers are destroyed";
  manager->seed = 5;
  ASSERT_GT(generate(), 0);
  EXPECT_EQ(gridHash(*manager), first);
  EXPECT_EQ(manager->seed, seedUsed);
}

TEST_F(LevelFixture, FailedAttemptsRetryAndKeepThePreviousGrids) {
  // Few rooms fail often (fewer than three main rooms, no exit ...).
  manager->numberOfRooms = 8;
  // Holds the first start seed that needs more than one attempt; -1 means none found yet and keeps
  // the search going.
  int failingSeed = -1;
  for (int s = 0; s < 200 && failingSeed < 0; ++s) {
    manager->seed = s;
    ASSERT_GT(generate(), 0);
    engine.runFrames(3);
    if (manager->attemptsUsed() > 1) failingSeed = s;
  }
  ASSERT_GE(failingSeed, 0);
  manager->seed = failingSeed;
  ASSERT_GT(generate(), 0);
  const auto hash = gridHash(*manager);
  const auto used = manager->seed;
  const int attempts = manager->attemptsUsed();
  engine.runFrames(3);
  // The whole chain of retries follows from the start seed.
  manager->seed = failingSeed;
  ASSERT_GT(generate(), 0);
  EXPECT_EQ(manager->seed, used);
  EXPECT_EQ(manager->attemptsUsed(), attempts);
  EXPECT_EQ(gridHash(*manager), hash);
}

TEST_F(LevelFixture, SecondRequestWhileRunningIsRefused) {
  manager->seed = 3;
  int layouts = 0;
  manager->onLevelLayoutComplete.addListener([&] { ++layouts; });
  manager->startTask(manager->GenerateLevel());
  // The first task is suspended after its first attempt, so this one finds it running, logs that
  // and gives up.
  manager->startTask(manager->GenerateLevel());
  EXPECT_TRUE(log.contains("already running"));
  engine.runFrames(4);
  EXPECT_EQ(layouts, 1);
  manager->startTask(manager->GenerateLevel());
  engine.runFrames(2);
  EXPECT_EQ(layouts, 2) << "a request after the generation ended is taken";
}

TEST_F(LevelFixture, SecondLevelManagerDestroysItself) {
  engine.runFrames(1);
  eng::SceneObject& other = engine.createObject("Other");
  other.addComponent<LevelManager>();
  EXPECT_EQ(LevelManager::instance.get(), manager);
  engine.runFrames(1);
  // The newcomer takes its whole scene object with it, not just the component.
  EXPECT_EQ(engine.find("Other"), nullptr);
  EXPECT_EQ(LevelManager::instance.get(), manager);
}

// The offset from the manager is divided by the cell size of 12, and halves round up: 106 - 100 =
// 6 gives 0.5 and column 1, while 94 - 100 = -6 gives -0.5 and column 0. On z, -62 + 50 = -12
// gives exactly row -1.
TEST_F(LevelFixture, CurrentRoomRoundsToTheNearestCell) {
  manager->transform().setPosition({100, 0, -50});
  struct Case {
    eng::Vec3 p;
    Coord c;
  } cases[] = {
      {{100, 0, -50}, {0, 0}},
      {{106, 0, -50}, {1, 0}},     // half a cell right of the centre: the next column
      {{105.9f, 0, -50}, {0, 0}},
      {{94, 0, -62}, {0, -1}},     // exactly half a cell below and to the left
      {{64, 7, 10}, {-3, 5}},      // height is ignored; no bounds check
  };
  for (const auto& c : cases) {
    Coord got;
    manager->CurrentRoom(c.p, got);
    EXPECT_EQ(got, c.c) << c.p.x << "," << c.p.z;
  }
}

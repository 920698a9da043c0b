// The dungeon run's scene controller on a small hand-made level: the
// overlay and the seed at a new level; at the dressed level the player on
// the entrance, the navigation mesh placed, scaled, built and hidden, and
// the robots on spawn points of their own, picked by the global generator.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "../engine/math/MathTestUtil.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/nav/AICharacterControl.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "generation/LBuilder.h"
#include "generation/LevelManager.h"
#include "scenes/MinimalScene_3D.h"

namespace {
using eng::Vec3;
using mathtest::near;

// Stands up by hand what the controller works on: a physics world, an empty 30 by 20 grid, a floor
// slab, an overlay with its label, and a player. Most tests then call the controller's steps
// directly instead of waiting for a generated level, so a test sees only the spawn points, markers
// and cells it added itself.
class RunController : public ::testing::Test {
 protected:
  RunController() {
    // The instance is static and outlives a test, so it is cleared before this fixture adds its
    // own manager, and again in the destructor while the engine still exists.
    LevelManager::instance.reset();
    // Templates are registered globally by name; the strings here must match those
    // makeController() assigns to navmesh and robotPrefab.
    eng::templates().add("TestNavMesh", [](eng::SceneObject& root) {
      auto& s = root.addComponent<eng::NavMeshSurface>();
      s.center = {0, 2, 0};
      s.size = {14, 6, 14};
      // The plate must stay the surface's first child: a test reaches it as child(0) to see its
      // renderer switched off.
      eng::SceneObject& plate = root.engine().createObject("Plate", &root.transform());
      plate.addComponent<eng::MeshRenderer>(eng::primitiveMesh(eng::PrimitiveType::Box), nullptr);
    });
    eng::templates().add("TestRobot", [](eng::SceneObject& root) {
      // robots() finds the spawned robots by this tag alone.
      root.setTag("Enemy1");
      root.addComponent<eng::AICharacterControl>();
    });
    world = &engine.addSystem<eng::PhysicsWorld>();
    eng::SceneObject& levelObj = engine.createObject("LevelManager");
    manager = &levelObj.addComponent<LevelManager>();
    levelObj.addComponent<LBuilder>();
    manager->xSize = 30;
    manager->ySize = 20;
    manager->levelGrid = Grid<TileType>(30, 20, TileType::Empty);
    // The floor the navigation mesh is built on.
    eng::SceneObject& floor = engine.createObject("Floor", &levelObj.transform());
    // The slab's top lies at y = 0 (centre -0.5, height 1). Tiles are 12 wide and centred on
    // multiples of 12, so 30 by 20 of them span x from -6 to 354 and z from -6 to 234, which puts
    // the centre at (174, 114).
    floor.addComponent<eng::BoxCollider>(Vec3{174, -0.5f, 114}, Vec3{360, 1, 240});

    eng::SceneObject& overlay = engine.createObject("Overlay");
    group = &overlay.addComponent<eng::CanvasGroup>();
    label = &engine.createObject("Info", &overlay.transform()).addComponent<eng::Text>();
    player.setTag("Player");
  }
  ~RunController() override { LevelManager::instance.reset(); }

  MinimalScene_3D& makeController(const std::string& name = "Dungeon Run") {
    // The scope stays open until the function returns, after the fields below are set.
    eng::Engine::BuildScope scope(engine);
    auto& c = engine.createObject(name).addComponent<MinimalScene_3D>();
    c.levelManager = manager;
    c.canvasGroup = group;
    c.text_LevelGenerationInfo = label;
    c.playerTransform = &player;
    c.navmesh = "TestNavMesh";
    c.robotPrefab = "TestRobot";
    return c;
  }
  // Points stand 12 apart along x, starting at 24 (n = 3 gives 24, 36, 48), so no two robots can
  // share a position unless they share a point.
  void spawnPoints(int n) {
    for (int i = 0; i < n; ++i) {
      eng::SceneObject& p = engine.createObject("EnemySpawnPoint", &manager->transform());
      p.setTag("EnemySpawnPoint");
      p.transform().setPosition({12.0f * static_cast<float>(i + 2), 0, 30});
    }
  }
  std::vector<eng::SceneObject*> robots() const { return engine.findObjectsWithTag("Enemy1"); }

  eng::LogCapture log;
  eng::Engine engine;
  eng::PhysicsWorld* world = nullptr;
  LevelManager* manager = nullptr;
  eng::CanvasGroup* group = nullptr;
  eng::Text* label = nullptr;
  // This initializer calls into engine, so the member must be declared after it.
  eng::SceneObject& player = engine.createObject("Player");
};

TEST_F(RunController, ANewLevelShowsTheOverlayAndDrawsTheSeedFromTheGlobalGenerator) {
  MinimalScene_3D& run = makeController();
  // The overlay is first put into the opposite state, so the checks below pass only if
  // GenerateNewLevel() sets each value.
  group->alpha = 0;
  group->blocksRaycasts = false;
  group->sceneObject().setActive(false);
  eng::random().setSeed(2024);
  // A second generator with the same seed foretells the first draw from the global one.
  const int expected = eng::Random(2024).range(-2147483647, 2147483647);
  run.GenerateNewLevel();
  EXPECT_TRUE(group->sceneObject().activeSelf());
  EXPECT_EQ(group->alpha, 1);
  EXPECT_TRUE(group->blocksRaycasts);
  EXPECT_EQ(label->text, "Generating Layout...");
  EXPECT_EQ(manager->seed, expected);
  EXPECT_TRUE(manager->generationRunning());
  // No frame has run since the level was started, so the layout step is called by hand.
  run.LayoutGenerationComplete();
  EXPECT_EQ(label->text, "Generating Level Visuals...");
}

// Ten robots wanted, four spawn points: four robots, one on each point, in
// the order of the generator's picks, each hunting the player, all below
// the level manager with the navigation mesh.
TEST_F(RunController, TheDressedLevelGetsItsNavigationMeshAndOneRobotPerSpawnPoint) {
  MinimalScene_3D& run = makeController();
  spawnPoints(4);
  eng::SceneObject& respawn = engine.createObject("Entrance Marker", &manager->transform());
  respawn.setTag("Respawn");
  // This is the position of cell (3, 2), raised by 0.05; the height tells the marker's position
  // apart from the bare cell's.
  respawn.transform().setPosition({36, 0.05f, 24});
  std::vector<Vec3> points;
  // Collected by tag before the robots are placed; the order matters, because the picks below are
  // indices into this list.
  for (eng::SceneObject* p : engine.findObjectsWithTag("EnemySpawnPoint")) points.push_back(p->transform().position());

  eng::random().setSeed(99);
  eng::Random expected(99);
  run.LevelGenerated();

  EXPECT_TRUE(near(player.transform().position(), {36, 0.05f, 24}));
  EXPECT_FALSE(group->sceneObject().activeSelf());

  eng::NavMeshSurface* surface = engine.findObjectOfType<eng::NavMeshSurface>();
  ASSERT_NE(surface, nullptr);
  eng::Transform& mesh = surface->transform();
  // Half the level's extent: 30 * 12 / 2 = 180 and 20 * 12 / 2 = 120.
  EXPECT_TRUE(near(mesh.position(), {180, 0, 120}));
  EXPECT_TRUE(near(mesh.localScale(), {30, 1, 20}));
  EXPECT_EQ(mesh.parent(), &manager->transform());
  EXPECT_TRUE(surface->hasMesh());
  EXPECT_FALSE(mesh.child(0)->sceneObject().getComponent<eng::MeshRenderer>()->enabled());

  const std::vector<eng::SceneObject*> made = robots();
  ASSERT_EQ(made.size(), 4u);
  for (eng::SceneObject* r : made) {
    // Replays the picks: the upper bound is exclusive and shrinks with the list, so the draws are
    // from 4, 3, 2, then 1 points.
    const int k = expected.range(0, static_cast<int>(points.size()));
    EXPECT_TRUE(near(r->transform().position(), points[static_cast<std::size_t>(k)]));
    // Erasing keeps the remaining points in order; swapping in the last one instead would make
    // later indices name other points.
    points.erase(points.begin() + k);
    EXPECT_EQ(r->transform().parent(), &manager->transform());
    EXPECT_EQ(r->getComponent<eng::AICharacterControl>()->target(), &player.transform());
    EXPECT_EQ(eng::Quat(r->transform().rotation()), eng::Quat::identity());
  }
  // Equal states show that the controller drew exactly as often as this replay.
  EXPECT_EQ(eng::random().state(), expected.state()) << "one draw per robot, none more";
}

TEST_F(RunController, FewerRobotsThanSpawnPointsLeaveTheRestFree) {
  MinimalScene_3D& run = makeController();
  run.numberOfEnemies = 3;
  spawnPoints(7);
  run.LevelGenerated();
  const std::vector<eng::SceneObject*> made = robots();
  ASSERT_EQ(made.size(), 3u);
  // Compares each pair once; a match within 0.01 would mean a point was used twice.
  for (std::size_t i = 0; i < made.size(); ++i)
    for (std::size_t j = i + 1; j < made.size(); ++j)
      EXPECT_FALSE(near(made[i]->transform().position(), made[j]->transform().position(), 0.01f));
}

// A theme whose entrance carries no "Respawn" object: the player starts on
// the entrance cell, and the rest of the level is made as ever.
TEST_F(RunController, WithoutARespawnObjectThePlayerStartsOnTheEntranceCell) {
  MinimalScene_3D& run = makeController();
  spawnPoints(2);
  // With 12 units to a tile, cell (3, 2) lies at (36, 0, 24).
  manager->levelGrid(3, 2) = TileType::Entrance;
  run.LevelGenerated();
  EXPECT_TRUE(near(player.transform().position(), {36, 0, 24}));
  EXPECT_EQ(robots().size(), 2u);
  EXPECT_FALSE(group->sceneObject().activeSelf());
  // Guards front(), which is undefined on an empty list. The message must also be the first line
  // logged in the whole test.
  ASSERT_FALSE(log.lines().empty());
  EXPECT_NE(log.lines().front().find("no object tagged Respawn"), std::string::npos) << log.lines().front();
}

TEST_F(RunController, ASecondControllerRemovesItselfAndStartsNothing) {
  MinimalScene_3D& first = makeController();
  // Held through a Ref because the object is destroyed during the test; the Ref then tests false,
  // where a plain reference would dangle.
  eng::Ref<eng::SceneObject> second(makeController("Second").sceneObject());
  EXPECT_EQ(MinimalScene_3D::instance.get(), &first);
  spawnPoints(2);
  engine.runFrames(2);  // the second's object is gone before anything starts
  EXPECT_FALSE(second);
  EXPECT_EQ(MinimalScene_3D::instance.get(), &first);
  first.LevelGenerated();
  EXPECT_EQ(robots().size(), 2u) << "only the first places robots";
}

}  // namespace

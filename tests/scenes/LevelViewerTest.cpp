// The level viewer, headless: it builds a dressed level, its panel drives it
// through scripted pointer input, and its draw calls stay grouped.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include "content/GameScenes.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"
#include "generation/LevelManager.h"
#include "scenes/LevelViewer.h"

namespace {
class ViewerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    LevelManager::instance.reset();
    input = &engine.addSystem<eng::InputSystem>();
    input->setScreenSize({1280, 720});
    render = &engine.addSystem<eng::RenderSystem>();
    engine.addSystem<eng::UiSystem>();
    engine.addSystem<eng::PhysicsWorld>();
    options.seed = 3;
    content::registerGameScenes(engine, options);
    ASSERT_TRUE(engine.scenes().loadScene("LevelViewer"));
    engine.runFrames(1);
    viewer = engine.findObjectOfType<LevelViewer>();
    ASSERT_NE(viewer, nullptr);
  }
  void TearDown() override { LevelManager::instance.reset(); }

  // Runs frames until the level is dressed; false after too many.
  bool waitForLevel(int maxFrames = 50) {
    for (int i = 0; i < maxFrames; ++i) {
      engine.runFrames(1);
      if (!viewer->busy() && viewer->status().rfind("Seed ", 0) == 0) return true;
    }
    return false;
  }
  // A click at a point given from the top-left corner, as the panel is laid out.
  void clickAt(float x, float yFromTop) {
    input->moveMouse({x, 720 - yFromTop});
    engine.runFrames(1);
    input->pressMouse(0);
    engine.runFrames(1);
    input->releaseMouse(0);
    engine.runFrames(1);
  }

  eng::Engine engine;
  eng::LogCapture log;
  eng::InputSystem* input = nullptr;
  eng::RenderSystem* render = nullptr;
  content::GameOptions options;
  LevelViewer* viewer = nullptr;
};
}  // namespace

TEST_F(ViewerFixture, BuildsADressedLevelAndGroupsItsDrawCalls) {
  ASSERT_TRUE(waitForLevel()) << viewer->status();
  EXPECT_EQ(viewer->status().rfind("Seed 3:", 0), 0u) << viewer->status();
  EXPECT_EQ(engine.findObjectsWithTag("Respawn").size(), 1u);
  EXPECT_FALSE(engine.findObjectsWithTag("EnemySpawnPoint").empty());
  LevelManager* lm = LevelManager::instance.get();
  ASSERT_NE(lm, nullptr);
  EXPECT_GT(lm->transform().childCount(), 100);

  engine.runFrames(1);
  std::set<std::pair<const void*, const void*>> pairs;
  int dynamicRenderers = 0;
  for (auto* r : engine.findObjectsOfType<eng::MeshRenderer>()) {
    if (!r->isVisible()) continue;
    pairs.insert({r->mesh().get(), r->material().get()});
    if (!r->sceneObject().isStatic()) ++dynamicRenderers;
  }
  const auto& stats = render->stats();
  EXPECT_GT(stats.instances, 100);
  EXPECT_LE(stats.drawCalls, int(pairs.size()) + dynamicRenderers);
  EXPECT_LE(stats.drawCalls, 2 * int(pairs.size())) << "static and moving groups per pair at most";
}

TEST_F(ViewerFixture, PanelButtonsDriveTheViewer) {
  ASSERT_TRUE(waitForLevel());
  // "Next seed" sits at (180 .. 330, 48 .. 72) from the top-left corner.
  clickAt(255, 60);
  ASSERT_TRUE(waitForLevel());
  EXPECT_EQ(viewer->seed, 4);
  EXPECT_EQ(viewer->status().rfind("Seed 4:", 0), 0u) << viewer->status();
  // The layout switch at (20 .. 170, 48 .. 72) turns the level flat.
  clickAt(95, 60);
  ASSERT_TRUE(waitForLevel());
  EXPECT_TRUE(viewer->is2D);
  EXPECT_TRUE(LevelManager::instance->is2D);
  EXPECT_EQ(engine.findObjectsWithTag("Respawn").size(), 1u);
}

// The viewer may go before the level manager it listens to (a scene that
// removes it, a load that keeps the manager): the level still completes and
// nothing calls into the destroyed viewer.
TEST_F(ViewerFixture, LevelCompletesAfterTheViewerIsDestroyed) {
  engine.runFrames(1);  // the viewer starts a level in its first frame
  LevelManager* lm = LevelManager::instance.get();
  ASSERT_NE(lm, nullptr);
  ASSERT_TRUE(lm->generationRunning());
  bool laidOut = false, done = false;
  lm->onLevelLayoutComplete.addListener([&] { laidOut = true; });
  lm->onLevelGenerationComplete.addListener([&] { done = true; });
  engine.destroy(&viewer->sceneObject());
  viewer = nullptr;
  for (int i = 0; i < 50 && !done; ++i) engine.runFrames(1);
  EXPECT_TRUE(laidOut && done);
}

// Each level gets its navigation mesh; N shows it over the floors and hides
// it again, and it is drawn from the mesh's own triangles.
TEST_F(ViewerFixture, TheNavMeshKeyShowsTheLevelsMesh) {
  ASSERT_TRUE(waitForLevel());
  ASSERT_NE(viewer->navMesh(), nullptr);
  ASSERT_TRUE(viewer->navMesh()->hasMesh());
  auto pressN = [&] {
    input->pressKey(eng::Key::N);
    engine.runFrames(1);
    input->releaseKey(eng::Key::N);
    engine.runFrames(1);
  };
  pressN();
  ASSERT_TRUE(viewer->navMeshShown());
  eng::SceneObject* view = engine.find("NavMesh View");
  ASSERT_NE(view, nullptr);
  auto* r = view->getComponent<eng::MeshRenderer>();
  ASSERT_NE(r, nullptr);
  std::vector<eng::Vec3> points;
  std::vector<std::uint32_t> indices;
  viewer->navMesh()->meshTriangles(points, indices);
  EXPECT_EQ(r->mesh()->indices().size(), indices.size());
  EXPECT_GT(indices.size(), 300u);
  pressN();
  EXPECT_FALSE(viewer->navMeshShown());
  EXPECT_EQ(engine.find("NavMesh View"), nullptr);  // inactive
}

// "Drop a ball" (180 .. 330, 80 .. 104 from the top-left corner) drops a
// ball over the entrance; it falls, rolls off and comes to rest on a floor.
TEST_F(ViewerFixture, ADroppedBallRollsOnTheLevel) {
  ASSERT_TRUE(waitForLevel());
  clickAt(255, 92);
  eng::SceneObject* ball = engine.find("Ball");
  ASSERT_NE(ball, nullptr);
  const eng::Vec3 start = ball->transform().position();
  EXPECT_GT(start.y, 5);
  engine.runFrames(600);
  const eng::Vec3 end = ball->transform().position();
  EXPECT_NEAR(end.y, 0.6f, 0.1f);  // on a floor (or the entrance pad)
  EXPECT_GT(std::hypot(end.x - start.x, end.z - start.z), 1.0f);
  // It goes with the level.
  clickAt(255, 60);  // next seed
  ASSERT_TRUE(waitForLevel());
  EXPECT_EQ(engine.find("Ball"), nullptr);
}

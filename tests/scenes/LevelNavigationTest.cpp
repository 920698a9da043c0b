// The navigation mesh of a dressed level, built as the level scenes build
// it: an agent walks from the entrance to the exit; a level's paths stay on
// its floors.
#include <cmath>

#include "DressedLevelFixture.h"
#include "engine/nav/AICharacterControl.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "scenes/LevelNavigation.h"

namespace {
using leveltest::DressedLevel;
using eng::Vec3;

eng::SceneObject* exitOf(eng::Engine& engine) {
  for (auto& o : engine.objects())
    if (o->name() == "Exit" && !o->destroyRequested()) return o.get();
  return nullptr;
}

TEST_F(DressedLevel, AnAgentWalksFromTheEntranceToTheExit) {
  ASSERT_TRUE(dress(3));
  eng::NavMeshSurface* surface = buildLevelNavMesh(*manager);
  ASSERT_NE(surface, nullptr) << testing::PrintToString(log.lines());
  // Placed and scaled as the run scene places it, it goes with the level.
  EXPECT_TRUE(surface->transform().isChildOf(manager->transform()));
  EXPECT_EQ(surface->transform().position(),
            Vec3(manager->xSize * 0.5f * manager->tileSizeX, 0, manager->ySize * 0.5f * manager->tileSizeY));
  EXPECT_EQ(surface->transform().lossyScale(),
            Vec3(static_cast<float>(manager->xSize), 1, static_cast<float>(manager->ySize)));
  eng::SceneObject* exit = exitOf(engine);
  ASSERT_NE(exit, nullptr);
  const Vec3 goal = exit->transform().position();

  eng::SceneObject& robot = engine.createObject("Robot");
  robot.transform().setPosition(respawn());
  robot.addComponent<eng::NavMeshAgent>().speed = 12;
  auto& ai = robot.addComponent<eng::AICharacterControl>();
  ai.setTarget(exit->transform());

  eng::NavPath path;
  ASSERT_TRUE(surface->calculatePath(respawn(), goal, path));
  const float seconds = path.length() / 12 * 1.5f + 5;
  bool arrived = false;
  for (int i = 0; i < static_cast<int>(seconds / 0.02f) && !arrived; ++i) {
    engine.runFrames(1);
    const Vec3 p = robot.transform().position();
    arrived = std::hypot(p.x - goal.x, p.z - goal.z) < 0.5f;
  }
  EXPECT_TRUE(arrived) << "stopped at " << robot.transform().position().x << ", " << robot.transform().position().z
                       << " of a path " << path.length() << " long";
}

// Every corner of a path between two rooms lies over a floor cell of the
// level (and the path has more corners than the straight line: it goes
// through doors).
TEST_F(DressedLevel, PathsRunOverTheFloors) {
  ASSERT_TRUE(dress(5));
  eng::NavMeshSurface* surface = buildLevelNavMesh(*manager);
  ASSERT_NE(surface, nullptr);
  eng::SceneObject* exit = exitOf(engine);
  ASSERT_NE(exit, nullptr);
  eng::NavPath path;
  ASSERT_TRUE(surface->calculatePath(respawn(), exit->transform().position(), path));
  EXPECT_GT(path.corners.size(), 2u);
  for (Vec3 c : path.corners) {
    const int x = static_cast<int>(std::lround(c.x / manager->tileSizeX));
    const int y = static_cast<int>(std::lround(c.z / manager->tileSizeY));
    ASSERT_TRUE(manager->levelGrid.inside(x, y));
    EXPECT_NE(manager->levelGrid(x, y), TileType::Empty) << x << ", " << y;
    EXPECT_NEAR(c.y, 0, 0.3f);
  }
}

}  // namespace

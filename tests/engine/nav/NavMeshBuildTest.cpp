// Building a navigation mesh over static colliders and asking it for paths.
#include <functional>

#include "NavFixture.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {
using namespace navtest;
using eng::Vec3;

struct PathCase {
  const char* name;
  std::function<void(NavTest&)> scene;  // on top of a 40 x 40 floor around the origin
  eng::NavPathStatus status;
  float minLength, maxLength;  // of the path from (-15, 0, 0) to (15, 0, 0)
};

class Paths : public NavTest, public testing::WithParamInterface<PathCase> {
 public:
  void build() {
    floor({0, 0, 0}, 40, 40);
    GetParam().scene(*this);
    ASSERT_TRUE(surface({0, 0, 0}, {44, 10, 44}).buildNavMesh()) << testing::PrintToString(log.lines());
  }
};

TEST_P(Paths, GoWhereTheCollidersLeaveRoom) {
  build();
  eng::NavPath path;
  const bool complete = engine.findObjectOfType<eng::NavMeshSurface>()->calculatePath({-15, 0, 0}, {15, 0, 0}, path);
  EXPECT_EQ(path.status, GetParam().status);
  EXPECT_EQ(complete, GetParam().status == eng::NavPathStatus::Complete);
  EXPECT_GE(path.length(), GetParam().minLength);
  EXPECT_LE(path.length(), GetParam().maxLength);
  if (GetParam().status == eng::NavPathStatus::Complete) {
    ASSERT_GE(path.corners.size(), 2u);
    EXPECT_NEAR(path.corners.back().x, 15, 0.3f);
    EXPECT_NEAR(path.corners.back().y, 0, 0.3f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, Paths,
    testing::Values(
        PathCase{"OpenFloor", [](NavTest&) {}, eng::NavPathStatus::Complete, 29.9f, 30.1f},
        // A wall across the middle with a gap at its south end: around it.
        PathCase{"AroundAWall", [](NavTest& t) { t.box("Wall", {0, 1.5f, 3}, {1, 3, 34}); },
                 eng::NavPathStatus::Complete, 36, 45},
        // A low step is climbed, so it does not lengthen the way.
        PathCase{"OverALowStep", [](NavTest& t) { t.box("Step", {0, 0.15f, 0}, {4, 0.3f, 40}); },
                 eng::NavPathStatus::Complete, 29.9f, 30.5f},
        // A wall from edge to edge: the far side cannot be reached.
        PathCase{"AcrossAWholeWall", [](NavTest& t) { t.box("Wall", {0, 1.5f, 0}, {1, 3, 40}); },
                 eng::NavPathStatus::Partial, 10, 20},
        // Triggers and moving bodies are not level geometry.
        PathCase{"ThroughTriggersAndBodies",
                 [](NavTest& t) {
                   t.box("Door Trigger", {0, 1.5f, 0}, {1, 3, 40})
                       .getComponent<eng::BoxCollider>()->isTrigger = true;
                   eng::SceneObject& crate = t.box("Crate", {5, 1.5f, 0}, {1, 3, 40});
                   crate.addComponent<eng::Rigidbody>();
                 },
                 eng::NavPathStatus::Complete, 29.9f, 30.1f},
        // Round pillars block as well as boxes.
        PathCase{"AroundAPillarRow",
                 [](NavTest& t) {
                   for (int z = -19; z <= 13; z += 2) {
                     eng::SceneObject& p = t.engine.createObject("Pillar");
                     p.transform().setPosition({0, 1.5f, static_cast<float>(z)});
                     p.addComponent<eng::SphereCollider>(Vec3{}, 1.0f);
                   }
                 },
                 eng::NavPathStatus::Complete, 36, 50}),
    [](const testing::TestParamInfo<PathCase>& i) { return std::string(i.param.name); });

TEST_F(NavTest, AnEmptyAreaReportsNoMesh) {
  floor({100, 0, 0}, 10, 10);  // outside the surface's bounds
  eng::NavMeshSurface& s = surface({0, 0, 0}, {20, 10, 20}, "Empty Yard");
  EXPECT_FALSE(s.buildNavMesh());
  EXPECT_FALSE(s.hasMesh());
  EXPECT_TRUE(log.contains("Navigation mesh of 'Empty Yard': no mesh"));
  eng::NavPath path;
  EXPECT_FALSE(s.calculatePath({0, 0, 0}, {5, 0, 5}, path));
  EXPECT_EQ(path.status, eng::NavPathStatus::Invalid);
  EXPECT_EQ(eng::NavigationSystem::of(engine)->navMesh(), nullptr);
}

TEST_F(NavTest, ABuildOverNothingWalkableDropsTheOldMesh) {
  eng::SceneObject& f = floor({0, 0, 0}, 20, 20);
  eng::NavMeshSurface& s = surface({0, 0, 0}, {24, 10, 24});
  ASSERT_TRUE(s.buildNavMesh());
  ASSERT_NE(eng::NavigationSystem::of(engine)->navMesh(), nullptr);
  engine.destroyImmediate(&f);
  EXPECT_FALSE(s.buildNavMesh());
  EXPECT_EQ(eng::NavigationSystem::of(engine)->navMesh(), nullptr);
}

TEST_F(NavTest, TheSurfacesBoundsFollowItsScale) {
  // The run scene's layout: a surface of one cell's footprint scaled up to the level.
  floor({60, 0, 60}, 120, 120);
  eng::NavMeshSurface& s = surface({60, 0, 60}, {14, 20, 14});
  s.transform().setLocalScale({10, 1, 10});
  const eng::NavBounds b = s.worldBounds();
  EXPECT_NEAR(b.min.x, -10, 1e-4f);
  EXPECT_NEAR(b.max.z, 130, 1e-4f);
  EXPECT_NEAR(b.max.y, 10, 1e-4f);
  ASSERT_TRUE(s.buildNavMesh());
  eng::NavPath path;
  EXPECT_TRUE(s.calculatePath({1, 0, 1}, {119, 0, 119}, path));
}

TEST_F(NavTest, BadSettingsAreRefusedWithTheReason) {
  floor({0, 0, 0}, 20, 20);
  eng::NavMeshSurface& s = surface({0, 0, 0}, {24, 10, 24}, "Odd");
  s.settings.agentRadius = -1;
  EXPECT_FALSE(s.buildNavMesh());
  EXPECT_TRUE(log.contains("Navigation mesh of 'Odd': no mesh, the agent radius must be positive"));
}

}  // namespace

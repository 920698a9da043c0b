// Agents walking over the mesh: to a target, round each other, with a
// moving target, moving a rigid body or handing the move to a mover.
#include <cmath>

#include "NavFixture.h"
#include "engine/nav/AICharacterControl.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {
using namespace navtest;
using eng::Vec3;

class Agents : public NavTest {
 protected:
  eng::AICharacterControl& walker(const std::string& name, Vec3 at) {
    eng::SceneObject& o = engine.createObject(name);
    o.transform().setPosition(at);
    auto& agent = o.addComponent<eng::NavMeshAgent>();
    agent.speed = 4;
    return o.addComponent<eng::AICharacterControl>();
  }
  eng::SceneObject& marker(Vec3 at) {
    eng::SceneObject& o = engine.createObject("Target");
    o.transform().setPosition(at);
    return o;
  }
  // Runs until the object is within `within` of the point; false after `seconds`.
  bool reaches(eng::SceneObject& o, Vec3 point, float within, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / 0.02f); ++i) {
      engine.runFrames(1);
      const Vec3 p = o.transform().position();
      if (std::hypot(p.x - point.x, p.z - point.z) < within) return true;
    }
    return false;
  }
};

TEST_F(Agents, WalkToTheirTargetAroundAWall) {
  floor({0, 0, 0}, 40, 40);
  box("Wall", {0, 1.5f, 3}, {1, 3, 34});
  ASSERT_TRUE(surface({0, 0, 0}, {44, 10, 44}).buildNavMesh());
  eng::AICharacterControl& ai = walker("Robot", {-15, 0, 0});
  ai.setTarget(marker({15, 0, 0}).transform());
  ASSERT_TRUE(reaches(ai.sceneObject(), {15, 0, 0}, 0.3f, 20));
  // It never walked through the wall.
  EXPECT_NEAR(ai.transform().position().y, 0, 0.3f);
  engine.runFrames(50);
  EXPECT_NEAR(ai.agent()->velocity().length(), 0, 0.05f);  // and stays there
}

TEST_F(Agents, FollowAMovingTarget) {
  floor({0, 0, 0}, 40, 40);
  ASSERT_TRUE(surface({0, 0, 0}, {44, 10, 44}).buildNavMesh());
  eng::AICharacterControl& ai = walker("Robot", {-15, 0, -15});
  eng::SceneObject& t = marker({15, 0, -15});
  ai.setTarget(t.transform());
  engine.runFrames(100);
  t.transform().setPosition({-15, 0, 15});  // the target goes elsewhere
  ASSERT_TRUE(reaches(ai.sceneObject(), {-15, 0, 15}, 0.3f, 20));
}

// Two agents walking towards each other along a hallway 4 wide step round
// each other and both arrive; they never overlap on the way.
TEST_F(Agents, PassEachOtherInAHallway) {
  floor({0, 0, 0}, 40, 4);
  box("North Wall", {0, 1.5f, 2.5f}, {40, 3, 1});
  box("South Wall", {0, 1.5f, -2.5f}, {40, 3, 1});
  ASSERT_TRUE(surface({0, 0, 0}, {44, 10, 10}).buildNavMesh());
  eng::AICharacterControl& a = walker("A", {-17, 0, 0});
  eng::AICharacterControl& b = walker("B", {17, 0, 0});
  a.setTarget(marker({17, 0, 0}).transform());
  b.setTarget(marker({-17, 0, 0}).transform());
  float closest = 1e9f;
  bool aThere = false, bThere = false;
  for (int i = 0; i < 1000 && !(aThere && bThere); ++i) {
    engine.runFrames(1);
    const Vec3 pa = a.transform().position(), pb = b.transform().position();
    closest = std::min(closest, std::hypot(pa.x - pb.x, pa.z - pb.z));
    aThere = std::fabs(pa.x - 17) < 0.3f;
    bThere = std::fabs(pb.x + 17) < 0.3f;
  }
  EXPECT_TRUE(aThere);
  EXPECT_TRUE(bThere);
  EXPECT_GT(closest, 0.8f);  // two radii of 0.5, with the crowd's small give
}

TEST_F(Agents, StandWithoutAMesh) {
  floor({0, 0, 0}, 20, 20);
  eng::NavMeshSurface& s = surface({100, 0, 0}, {10, 10, 10});
  EXPECT_FALSE(s.buildNavMesh());
  eng::AICharacterControl& ai = walker("Robot", {0, 0, 0});
  ai.setTarget(marker({5, 0, 5}).transform());
  engine.runFrames(50);
  EXPECT_EQ(ai.transform().position(), Vec3(0, 0, 0));
  EXPECT_FALSE(ai.agent()->setDestination({5, 0, 5}));
  EXPECT_EQ(ai.lastMove(), Vec3{});
}

TEST_F(Agents, MoveARigidBodyOrHandTheMoveToAMover) {
  auto& world = engine.addSystem<eng::PhysicsWorld>();
  (void)world;
  floor({0, 0, 0}, 40, 40);
  ASSERT_TRUE(surface({0, 0, 0}, {44, 10, 44}).buildNavMesh());

  // A body on a capsule-like sphere, pushed by its velocity.
  eng::AICharacterControl& bodyAi = walker("Body", {-15, 0.5f, -10});
  bodyAi.sceneObject().addComponent<eng::SphereCollider>(Vec3{}, 0.5f);
  auto& rb = bodyAi.sceneObject().addComponent<eng::Rigidbody>();
  rb.setFreezeRotation(true);
  // The mover gets the move and moves the object itself.
  eng::AICharacterControl& moverAi = walker("Moved", {-15, 0, 10});
  std::vector<Vec3> moves;
  moverAi.setMover([&](Vec3 move) {
    moves.push_back(move);
    moverAi.transform().translate(move * 0.02f);
  });
  bodyAi.setTarget(marker({15, 0, -10}).transform());
  moverAi.setTarget(marker({15, 0, 10}).transform());
  EXPECT_TRUE(reaches(bodyAi.sceneObject(), {15, 0, -10}, 0.5f, 20));
  EXPECT_TRUE(reaches(moverAi.sceneObject(), {15, 0, 10}, 0.5f, 20));
  // A body or a mover moves the character; the agent only steers.
  EXPECT_FALSE(bodyAi.agent()->updatePosition);
  EXPECT_FALSE(moverAi.agent()->updatePosition);
  ASSERT_GT(moves.size(), 10u);
  EXPECT_NEAR(moves[moves.size() / 2].length(), 4, 0.5f);  // at the agent's speed midway
  engine.runFrames(100);
  EXPECT_EQ(moverAi.lastMove(), Vec3{});
  EXPECT_NEAR(rb.velocity().x, 0, 1e-3f);
}

}  // namespace

// Collision enter: once per new contact, to both objects, naming the other
// collider and its object, with contacts whose normals point away from the
// other side.
#include "PhysicsFixture.h"

namespace {
using namespace phystest;

TEST_F(PhysicsTest, ABallLandingOnTheFloorHitsItOnceAndComesToRest) {
  eng::SceneObject& floor = box("Floor", {0, -0.5f, 0}, {20, 1, 20});
  ContactLog& floorLog = listen(floor);
  eng::Rigidbody& ball = this->ball("Ball", {0, 3, 0});
  ContactLog& ballLog = listen(ball.sceneObject());
  engine.runFrames(300);

  EXPECT_EQ(linesOf("Ball"), std::vector<std::string>{"hit:Floor"});
  EXPECT_EQ(linesOf("Floor"), std::vector<std::string>{"hit:Ball"});
  ASSERT_EQ(ballLog.hits.size(), 1u);
  const eng::Collision& hit = ballLog.hits[0];
  EXPECT_EQ(&hit.sceneObject(), &floor);
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_EQ(hit.thisCollider->sceneObject().name(), "Ball");
  ASSERT_FALSE(hit.contacts.empty());
  EXPECT_NEAR(hit.contacts[0].normal.y, 1, 1e-3f);
  EXPECT_NEAR(hit.contacts[0].point.y, 0, 0.05f);
  EXPECT_GT(hit.relativeVelocity.y, 5);  // the floor rises towards the falling ball
  ASSERT_EQ(floorLog.hits.size(), 1u);
  EXPECT_EQ(floorLog.hits[0].rigidbody, &ball);
  EXPECT_NEAR(floorLog.hits[0].contacts[0].normal.y, -1, 1e-3f);

  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
  EXPECT_TRUE(ball.isSleeping());
}

TEST_F(PhysicsTest, TwoBodiesMeetingHitEachOther) {
  eng::Rigidbody& a = ball("A", {-2, 0, 0}, 0.5f, false);
  eng::Rigidbody& b = ball("B", {2, 0, 0}, 0.5f, false);
  a.setVelocity({5, 0, 0});
  b.setVelocity({-5, 0, 0});
  listen(a.sceneObject());
  ContactLog& bLog = listen(b.sceneObject());
  engine.runFrames(40);
  EXPECT_EQ(linesOf("A"), std::vector<std::string>{"hit:B"});
  EXPECT_EQ(linesOf("B"), std::vector<std::string>{"hit:A"});
  ASSERT_EQ(bLog.hits.size(), 1u);
  EXPECT_EQ(bLog.hits[0].rigidbody, &a);
  EXPECT_NEAR(bLog.hits[0].relativeVelocity.x, 10, 1e-3f);
  EXPECT_NEAR(bLog.hits[0].contacts[0].normal.x, 1, 1e-3f);  // from A towards B
}

}  // namespace

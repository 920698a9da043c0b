// 2D physics: force and velocity of a 2D body, gravity scale, static 2D box
// walls that stop bodies, kinematic bodies, refused sizes.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace {
using eng::Vec2;
using eng::Vec3;

// Supplies an engine with a 2D world and helpers for walls and bodies. The world belongs to the
// engine; the pointer here merely refers to it.
class Physics2D : public ::testing::Test {
 protected:
  // Frame time and fixed step are both 0.02 s, so one frame is one physics step and the tests can
  // count steps in frames.
  Physics2D() : engine(eng::Engine::Config{0.02f}) {
    engine.time().fixedDelta = 0.02f;
    world = &engine.addSystem<eng::PhysicsWorld2D>();
  }
  // A wall has a collider but no body, which makes it static.
  eng::SceneObject& wall(const std::string& name, Vec3 at, Vec2 size) {
    eng::SceneObject& o = engine.createObject(name);
    o.transform().setPosition(at);
    o.addComponent<eng::BoxCollider2D>().size = size;
    return o;
  }
  // Gravity is off unless a test asks for it, so a body moves just by what the test gives it.
  eng::Rigidbody2D& body(Vec3 at, float gravityScale = 0) {
    eng::SceneObject& o = engine.createObject("Body");
    o.transform().setPosition(at);
    o.addComponent<eng::BoxCollider2D>().size = {1, 1};
    auto& rb = o.addComponent<eng::Rigidbody2D>();
    rb.setGravityScale(gravityScale);
    return rb;
  }
  // Declared before the engine, so it is constructed first and destroyed last and outlives
  // everything the engine logs.
  eng::LogCapture log;
  eng::Engine engine;
  eng::PhysicsWorld2D* world = nullptr;
};

TEST_F(Physics2D, ForceAndImpulseChangeTheVelocityByTheirUnits) {
  eng::Rigidbody2D& a = body({0, 0, 0});
  // The second body starts 5 higher, so the two unit boxes cannot touch while they move along x.
  eng::Rigidbody2D& b = body({0, 5, 0});
  a.setMass(2);
  b.setMass(2);
  engine.runFrames(1);
  a.addForce({4, 0});                          // 4 / 2 kg over 0.02 s
  b.addForce({4, 0}, eng::ForceMode2D::Impulse);  // 4 / 2 kg at once
  engine.runFrames(1);
  EXPECT_NEAR(a.velocity().x, 0.04f, 1e-5f);
  EXPECT_NEAR(b.velocity().x, 2, 1e-5f);
  engine.runFrames(1);  // a force lasts one step
  EXPECT_NEAR(a.velocity().x, 0.04f, 1e-5f);

  // Setting the velocity replaces the old one, including the 0.04 along x. Ten steps at -3 then
  // give -3 * 0.2 = -0.6.
  a.setVelocity({0, -3});
  engine.runFrames(10);
  EXPECT_NEAR(a.transform().position().y, -0.6f, 1e-4f);
  EXPECT_EQ(a.transform().position().z, 0);
}

// After 50 steps, one second, the speed equals the scaled gravity: 0, 9.81 and 19.62. The bodies
// start at z = 3 rather than 0, so a step that reset the depth would be noticed.
TEST_F(Physics2D, GravityScaleScalesTheFall) {
  eng::Rigidbody2D& none = body({0, 0, 3}, 0);
  eng::Rigidbody2D& one = body({5, 0, 3}, 1);
  eng::Rigidbody2D& two = body({10, 0, 3}, 2);
  engine.runFrames(50);
  EXPECT_EQ(none.transform().position().y, 0);
  EXPECT_NEAR(one.velocity().y, -9.81f, 1e-3f);
  EXPECT_NEAR(two.velocity().y, -19.62f, 1e-3f);
  EXPECT_EQ(two.transform().position().z, 3);  // depth stays
}

TEST_F(Physics2D, StaticBoxesAreWallsThatStopBodies) {
  // A wall at x = 5, turned 90 degrees about z so that its long side runs along y.
  eng::SceneObject& w = wall("Wall", {5, 0, 0}, {10, 1});
  // The turn swaps the wall's extents: it now covers x from 4.5 to 5.5 and y from -5 to 5. If the
  // collider ignored the rotation, its near face would be at x = 0, on top of the body.
  w.transform().setEulerAngles({0, 0, 90});
  eng::Rigidbody2D& rb = body({0, 0, 0});
  // Without rotation the body's half width along x stays 0.5, which the expected stopping point of
  // 4.5 - 0.5 = 4 relies on.
  rb.setFreezeRotation(true);
  rb.setVelocity({20, 0});
  // At 0.4 per step the body reaches the wall in about ten steps; unhindered it would be at x = 24
  // after 60. The lower bound also rules out stopping short or bouncing back.
  engine.runFrames(60);
  EXPECT_LT(rb.transform().position().x, 4.0f + 1e-3f);  // the wall's face at 4.5, the body's half width 0.5
  EXPECT_GT(rb.transform().position().x, 3.9f);
}

TEST_F(Physics2D, AKinematicBodyFollowsItsObjectAndPushes) {
  eng::SceneObject& pusher = engine.createObject("Pusher");
  pusher.transform().setPosition({-2, 0, 0});
  pusher.addComponent<eng::BoxCollider2D>().size = {1, 1};
  pusher.addComponent<eng::Rigidbody2D>().setKinematic(true);
  eng::Rigidbody2D& pushed = body({0, 0, 0});
  // The pusher goes from x = -2 to x = 1 in steps of 0.1 and meets the body after about ten of
  // them. Its front face ends at 1.5, so a body kept out of it ends near x = 2.
  for (int i = 0; i < 30; ++i) {
    pusher.transform().translate({0.1f, 0, 0});
    engine.runFrames(1);
  }
  EXPECT_NEAR(pusher.transform().position().x, 1, 1e-4f);
  EXPECT_GT(pushed.transform().position().x, 1.4f);
}

// One wall has no height of its own, the other loses its width to an x scale of 0. Both values are
// set after the collider was added, so the sizes have to be judged when the world takes the
// colliders in, not when they are created.
TEST_F(Physics2D, ABadSizeIsRefusedWithTheObjectsName) {
  wall("Flat Wall", {0, 0, 0}, {3, 0});
  eng::SceneObject& shrunk = wall("Shrunk Wall", {0, 0, 0}, {3, 3});
  shrunk.transform().setLocalScale({0, 1, 1});
  engine.runFrames(2);
  EXPECT_TRUE(log.contains("BoxCollider2D on 'Flat Wall' refused"));
  EXPECT_TRUE(log.contains("BoxCollider2D on 'Shrunk Wall' refused"));
  EXPECT_EQ(world->colliderCount(), 0u);
}

// The generator's markers: made and destroyed within one frame's update,
// they never become walls.
class MarkerMaker : public eng::Behaviour {
 public:
  void update() override {
    eng::SceneObject& marker = eng::createObject("Room_0 _ColliderGO");
    marker.transform().setPosition({2, -4, 0});
    // The 8 x 8 box around (2, -4) covers x from -2 to 6 and y from -8 to 0, so it overlaps the
    // body that starts at the origin. Had it ever become a wall, it would disturb that body's
    // path.
    marker.addComponent<eng::BoxCollider2D>().size = {8, 8};
    eng::destroy(&marker);
  }
};

TEST_F(Physics2D, CollidersMadeAndGoneWithinAFrameNeverTakePart) {
  eng::Rigidbody2D& rb = body({0, 0, 0});
  engine.createObject("Generator").addComponent<MarkerMaker>();
  rb.setVelocity({5, 0});
  engine.runFrames(10);
  // Ten frames at speed 5 cover 5 * 0.2 = 1 with no sideways drift, although a marker was made in
  // the way in each of them. The one collider left is the body's own.
  EXPECT_NEAR(rb.transform().position().x, 1.0f, 1e-4f);
  EXPECT_NEAR(rb.transform().position().y, 0, 1e-6f);
  EXPECT_EQ(world->colliderCount(), 1u);
}

}  // namespace

// Rigid bodies: gravity, velocity, the four force modes, rotation and
// position locks, kinematic bodies, teleports, a body made of several parts.
#include "PhysicsFixture.h"
#include "engine/core/Templates.h"
#include "engine/physics/MeshCollider.h"

namespace {
using namespace phystest;
using eng::Vec3;

// Both balls go through the same 50 steps, so the gravity flag is what tells them apart. The
// floating one is compared exactly, since a body at rest with no gravity must not drift at all.
TEST_F(PhysicsTest, ABodyFallsAsGravityAsksAndStopsWhenToldNot) {
  eng::Rigidbody& falling = ball("Falling", {0, 100, 0});
  eng::Rigidbody& floating = ball("Floating", {5, 100, 0}, 0.5f, false);
  engine.runFrames(50);  // one second
  // Semi-implicit Euler: v grows by g dt each step, the body moves by the new v.
  const float g = 9.81f, dt = 0.02f;
  // The speeds after each step are g dt, 2 g dt and so on, so the drop is g dt² times 1 + 2 + ...
  // + 50 = 1275: 9.81 * 0.0004 * 1275 = 5.003. The textbook g t² / 2 gives 4.905, which is further
  // off than the 0.01 tolerance, so another integration scheme would fail here.
  const float expectedDrop = g * dt * dt * 50 * 51 / 2;
  EXPECT_NEAR(falling.transform().position().y, 100 - expectedDrop, 1e-2f);
  EXPECT_NEAR(falling.velocity().y, -g, 1e-3f);
  EXPECT_EQ(floating.transform().position(), Vec3(5, 100, 0));

  // Switching gravity off ends the acceleration but keeps the speed already gained, so the next
  // step still moves the ball by 9.81 * 0.02 = 0.196.
  falling.setUseGravity(false);
  const float y = falling.transform().position().y;
  engine.runFrames(1);
  EXPECT_NEAR(falling.transform().position().y, y - g * dt, 1e-3f);  // coasts on at -g
}

// One force mode with the velocity it must give. Mass and step length are chosen so that all four
// modes give different results: 0.04, 0.08, 2 and 4.
struct ForceCase {
  const char* name;
  eng::ForceMode mode;
  Vec3 expectedVelocity;  // after one step, for (4, 0, 0) on a 2 kg body
};

class ForceModes : public PhysicsTest, public testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModes, ChangeTheVelocityAsTheirUnitsSay) {
  eng::Rigidbody& rb = ball("Body", {0, 0, 0}, 0.5f, false);
  rb.setMass(2);
  // This step brings the body into the world with its mass of 2, so that the force below acts on a
  // body already being simulated.
  engine.runFrames(1);  // taken in
  rb.addForce({4, 0, 0}, GetParam().mode);
  engine.runFrames(1);
  const Vec3 v = rb.velocity();
  EXPECT_NEAR(v.x, GetParam().expectedVelocity.x, 1e-4f);
  EXPECT_NEAR(v.y, 0, 1e-6f);
  // A force lasts one step only.
  engine.runFrames(1);
  // A force kept for a second step would show here: Force would read 0.08 instead of 0.04, and
  // VelocityChange 8 instead of 4.
  EXPECT_NEAR(rb.velocity().x, v.x, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Modes, ForceModes,
                         testing::Values(ForceCase{"Force", eng::ForceMode::Force, {4.0f / 2 * 0.02f, 0, 0}},
                                         ForceCase{"Acceleration", eng::ForceMode::Acceleration, {4 * 0.02f, 0, 0}},
                                         ForceCase{"Impulse", eng::ForceMode::Impulse, {4.0f / 2, 0, 0}},
                                         ForceCase{"VelocityChange", eng::ForceMode::VelocityChange, {4, 0, 0}}),
                         [](const testing::TestParamInfo<ForceCase>& i) { return std::string(i.param.name); });

// Velocity and force are given while the body has not been stepped yet. The velocity reads back at
// once, but the force stays pending and shows up in velocity() after the first step. Both must
// survive the body's entry into the world.
TEST_F(PhysicsTest, VelocityAndForceGivenBeforeTheFirstStepAreKept) {
  eng::Rigidbody& rb = ball("Body", {0, 0, 0}, 0.5f, false);
  rb.setVelocity({1, 0, 0});
  rb.addForce({0, 0, 3}, eng::ForceMode::VelocityChange);
  EXPECT_EQ(rb.velocity(), Vec3(1, 0, 0));
  engine.runFrames(1);
  EXPECT_NEAR(rb.velocity().x, 1, 1e-5f);
  EXPECT_NEAR(rb.velocity().z, 3, 1e-5f);
  // One step at 1 unit per second covers 0.02, so the early velocity moves the body in the very
  // first step.
  EXPECT_NEAR(rb.transform().position().x, 0.02f, 1e-5f);
}

TEST_F(PhysicsTest, LockedAxesNeitherMoveNorTurn) {
  box("Floor", {0, -0.5f, 0}, {40, 1, 40});
  // A tall box knocked sideways at its top topples unless its rotation is locked.
  auto makePost = [&](const char* name, float x, bool locked) -> eng::Rigidbody& {
    // The post is 2 tall and centred at y = 1, so it stands exactly on the floor, whose top is at
    // y = 0. The two posts are 5 apart, so the free one cannot reach the locked one when it falls.
    eng::SceneObject& o = object(name, {x, 1.0f, 0});
    o.addComponent<eng::BoxCollider>(Vec3{}, Vec3{0.4f, 2, 0.4f});
    auto& rb = o.addComponent<eng::Rigidbody>();
    rb.setFreezeRotation(locked);
    return rb;
  };
  eng::Rigidbody& free = makePost("Free", 0, false);
  eng::Rigidbody& locked = makePost("Locked", 5, true);
  // The posts stand for five steps before both get the same spin, so the freeze flag is the one
  // difference between them.
  engine.runFrames(5);
  free.setAngularVelocity({0, 0, 3});
  locked.setAngularVelocity({0, 0, 3});
  engine.runFrames(50);
  EXPECT_GT(eng::angleBetween(free.transform().rotation(), eng::Quat{}), 30.0f);
  EXPECT_LT(eng::angleBetween(locked.transform().rotation(), eng::Quat{}), 1e-3f);

  // Gravity stays on for this ball, so the locked y axis has to hold against a steady pull while x
  // remains free. In 20 steps, 0.4 s, it travels about 0.4 along x, and the 10.3 bound leaves some
  // slack.
  eng::Rigidbody& pinned = ball("Pinned", {10, 5, 0});
  pinned.setConstraints(eng::FreezePositionY);
  pinned.setVelocity({1, 0, 0});
  engine.runFrames(20);
  EXPECT_FLOAT_EQ(pinned.transform().position().y, 5);
  EXPECT_GT(pinned.transform().position().x, 10.3f);
}

TEST_F(PhysicsTest, AKinematicBodyFollowsItsObjectAndPushesDynamicOnes) {
  eng::SceneObject& pusher = object("Pusher", {-2, 0, 0});
  pusher.addComponent<eng::BoxCollider>(Vec3{}, Vec3{1, 1, 1});
  pusher.addComponent<eng::Rigidbody>().setKinematic(true);
  eng::Rigidbody& pushed = ball("Pushed", {0, 0, 0}, 0.5f, false);
  // The object is moved by its transform before each step, 30 times 0.1, from x = -2 to x = 1. The
  // pusher's front face starts at -1.5 and the ball's near side at -0.5, so they meet after about
  // ten steps and the ball is driven ahead from there.
  for (int i = 0; i < 30; ++i) {
    pusher.transform().translate({0.1f, 0, 0});
    engine.runFrames(1);
  }
  EXPECT_NEAR(pusher.transform().position().x, 1.0f, 1e-5f);  // not pushed back, not fallen
  // Gravity would have pulled a dynamic body down in these 30 steps; exact equality shows that a
  // kinematic one keeps the height its object has.
  EXPECT_EQ(pusher.transform().position().y, 0.0f);
  EXPECT_GT(pushed.transform().position().x, 1.0f);
}

TEST_F(PhysicsTest, MovingADynamicBodyByHandTeleportsItWithItsVelocity) {
  eng::Rigidbody& rb = ball("Body", {0, 0, 0}, 0.5f, false);
  rb.setVelocity({2, 0, 0});
  engine.runFrames(5);
  // A position written between steps replaces the simulated one, and the next step carries on from
  // there with the old velocity: 50 + 2 * 0.02 = 50.04. If the world wrote its own position back
  // instead, x would be near 0.2.
  rb.transform().setPosition({50, 7, 0});
  engine.runFrames(1);
  EXPECT_NEAR(rb.transform().position().x, 50.04f, 1e-4f);
  EXPECT_NEAR(rb.transform().position().y, 7, 1e-5f);
  EXPECT_NEAR(rb.velocity().x, 2, 1e-5f);
}

// A body of two parts: its centre of mass lies between them, weighted by
// volume, and it turns about that point.
TEST_F(PhysicsTest, ABodyOfSeveralPartsTurnsAboutItsCentreOfMass) {
  // The root has the body but no collider of its own; the shapes sit on its children and are
  // gathered into the one body. The children are put in place before the body is added and first
  // stepped.
  eng::SceneObject& root = object("Dumbbell", {0, 10, 0});
  eng::SceneObject& big = engine.createObject("Big", &root.transform());
  big.transform().setLocalPosition({-1, 0, 0});
  big.addComponent<eng::BoxCollider>(Vec3{}, Vec3{2, 2, 2});  // volume 8
  eng::SceneObject& small = engine.createObject("Small", &root.transform());
  small.transform().setLocalPosition({3, 0, 0});
  small.addComponent<eng::BoxCollider>(Vec3{}, Vec3{2, 1, 1});  // volume 2
  auto& rb = root.addComponent<eng::Rigidbody>();
  rb.setUseGravity(false);
  engine.runFrames(1);
  // (8 * -1 + 2 * 3) / 10 = -0.2
  EXPECT_NEAR(rb.worldCenterOfMass().x, -0.2f, 1e-5f);
  // At 1 rad/s for 60 steps, 1.2 s, the body turns by roughly 69 degrees. Were it to turn about
  // the root's origin instead, the centre of mass would swing from x = -0.2 to about -0.07 and z
  // would leave 0.
  rb.setAngularVelocity({0, 1, 0});
  engine.runFrames(60);
  EXPECT_NEAR(rb.worldCenterOfMass().x, -0.2f, 1e-4f);
  EXPECT_NEAR(rb.worldCenterOfMass().z, 0, 1e-4f);
  EXPECT_GT(eng::angleBetween(root.transform().rotation(), eng::Quat{}), 30.0f);
  // The parts ride along with the body's object.
  EXPECT_NEAR(distance(small.transform().position(), big.transform().position()), 4, 1e-4f);
}

// Template copies are cloned after the first: bodies and colliders clone
// with their settings and take part like the first copy.
TEST_F(PhysicsTest, CopiesOfATemplateAreBodiesLikeTheFirst) {
  eng::TemplateLibrary lib;
  lib.add("Sliding Ball", [](eng::SceneObject& root) {
    root.addComponent<eng::SphereCollider>(Vec3{}, 0.5f);
    auto& rb = root.addComponent<eng::Rigidbody>();
    rb.setUseGravity(false);
    rb.setMass(3);
    rb.setVelocity({1, 0, 0});
  });
  lib.add("Ramp", [](eng::SceneObject& root) {
    // Two triangles make a flat 10 x 10 square at y = 0. The index order winds both so that their
    // normals point up, towards the rays cast from above.
    root.addComponent<eng::MeshCollider>(std::vector<Vec3>{{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}},
                                         std::vector<std::uint32_t>{0, 2, 1, 0, 3, 2});
  });
  std::vector<eng::Rigidbody*> bodies;
  for (int i = 0; i < 3; ++i) {
    // The balls have radius 0.5 and start 2 apart along z, so they slide side by side without
    // touching. The ramps are stacked 10 apart in height at z = 50, well away from the balls.
    bodies.push_back(lib.instantiate("Sliding Ball", {0, 10, static_cast<float>(i) * 2}, {})->getComponent<eng::Rigidbody>());
    lib.instantiate("Ramp", {0, static_cast<float>(i) * 10, 50}, {});
  }
  // The copies must really come from cloning; otherwise the checks below would pass without
  // testing it.
  ASSERT_TRUE(eng::TemplateLibrary::copiesByCloning(*lib.find("Sliding Ball")));
  engine.runFrames(50);
  // Mass, switched-off gravity and starting velocity each have a check: mass 3, y still exactly
  // 10, and x = 1 after 50 steps of 0.02 at speed 1.
  for (eng::Rigidbody* rb : bodies) {
    EXPECT_EQ(rb->mass(), 3);
    EXPECT_NEAR(rb->transform().position().x, 1, 1e-4f);
    EXPECT_EQ(rb->transform().position().y, 10);
  }
  // Each ray starts 5 above its ramp and reaches 6, while the next ramp down is 15 away. So a hit
  // proves that this very copy is solid.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(world->raycast({0, 5 + i * 10.0f, 50}, {0, -1, 0}, 6)) << i;
}

}  // namespace

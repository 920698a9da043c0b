// Raycasts: the nearest collider on the masked layers, triggers skipped
// unless asked for, with point, normal, distance, collider and body.
#include "PhysicsFixture.h"

namespace {
using namespace phystest;
using eng::Vec3;

// Along +z from the origin: a trigger at 2, a box on layer 8 at 4, a default
// box at 6; a body at 10 whose hit part is a child collider.
class RaycastTest : public PhysicsTest {
 protected:
  void SetUp() override {
    box("Trigger", {0, 0, 2}, {1, 1, 1}, true);
    box("Layer8", {0, 0, 4}, {1, 1, 1}).setLayer(8);
    box("Default", {0, 0, 6}, {1, 1, 1});
    eng::SceneObject& body = object("Body", {0, 0, 10});
    body.addComponent<eng::Rigidbody>().setUseGravity(false);
    eng::SceneObject& part = engine.createObject("Part", &body.transform());
    part.addComponent<eng::SphereCollider>(Vec3{}, 0.5f);
  }
};

struct RayCase {
  const char* name;
  eng::LayerMask mask;
  eng::QueryTriggers triggers;
  float maxDistance;
  const char* expected;  // object hit, or nullptr
  float distance;
};

class Rays : public RaycastTest, public testing::WithParamInterface<RayCase> {};

TEST_P(Rays, HitTheNearestTestedCollider) {
  const RayCase& c = GetParam();
  eng::RaycastHit hit;
  const bool got = world->raycast({0, 0, 0}, {0, 0, 3}, c.maxDistance, &hit, c.mask, c.triggers);
  if (!c.expected) {
    EXPECT_FALSE(got) << hit.sceneObject().name();
    return;
  }
  ASSERT_TRUE(got);
  EXPECT_EQ(hit.sceneObject().name(), c.expected);
  EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
  EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
}

constexpr eng::LayerMask kAll = eng::layers::everything;
constexpr eng::LayerMask kNot8 = kAll & ~eng::layers::maskOf(8);
constexpr eng::LayerMask kOnly8 = eng::layers::maskOf(8);

INSTANTIATE_TEST_SUITE_P(
    Cases, Rays,
    testing::Values(RayCase{"TriggersSkippedByDefault", eng::layers::defaultRaycastLayers, eng::QueryTriggers::Ignore,
                            100, "Layer8", 3.5f},
                    RayCase{"TriggersWhenAsked", kAll, eng::QueryTriggers::Collide, 100, "Trigger", 1.5f},
                    RayCase{"MaskedLayerSkipped", kNot8, eng::QueryTriggers::Ignore, 100, "Default", 5.5f},
                    RayCase{"OnlyTheMaskedLayer", kOnly8, eng::QueryTriggers::Collide, 100, "Layer8", 3.5f},
                    RayCase{"TooShort", kAll, eng::QueryTriggers::Ignore, 3.4f, nullptr, 0}),
    [](const testing::TestParamInfo<RayCase>& i) { return std::string(i.param.name); });

TEST_F(RaycastTest, ABodyPartReportsItsColliderAndBody) {
  eng::RaycastHit hit;
  ASSERT_TRUE(world->raycast({0, 3, 10}, {0, -1, 0}, 10, &hit));
  EXPECT_EQ(hit.sceneObject().name(), "Part");
  ASSERT_NE(hit.rigidbody, nullptr);
  EXPECT_EQ(hit.rigidbody->sceneObject().name(), "Body");
  EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.y, 1, 1e-3f);
  // Ignore Raycast is left out by the default mask.
  engine.find("Part")->setLayer(eng::layers::IgnoreRaycast);
  EXPECT_FALSE(world->raycast({0, 3, 10}, {0, -1, 0}, 10, &hit));
}

TEST_F(RaycastTest, BadRaysHitNothing) {
  EXPECT_FALSE(world->raycast({0, 0, 0}, {0, 0, 0}, 100));
  EXPECT_FALSE(world->raycast({0, 0, 0}, {0, 0, 1}, 0));
  EXPECT_FALSE(world->raycast({0, 0, 0}, {0, 0, 1}, -5));
  EXPECT_FALSE(world->raycast({NAN, 0, 0}, {0, 0, 1}, 100));
  // An endless ray is fine.
  EXPECT_TRUE(world->raycast({0, 0, 0}, {0, 0, 1}, INFINITY));
  // The free function asks the current engine's world.
  EXPECT_TRUE(eng::raycast({0, 0, 0}, {0, 0, 1}, 100));
}

}  // namespace

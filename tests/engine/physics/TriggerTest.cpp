// Trigger volumes: enter on the first overlapping step, stay on every later
// one, exit on the first step without overlap, to the behaviours of both
// objects; which pairs report at all.
#include "PhysicsFixture.h"

namespace {
using namespace phystest;

// Moves its object by a fixed offset every fixed step (a scripted mover).
class Slide : public eng::Behaviour {
 public:
  eng::Vec3 step{0.2f, 0, 0};
  void fixedUpdate() override { transform().translate(step); }
};

// Exactly one enter, at least one stay, one exit, in that order, all naming `other`.
void expectOnePass(const std::vector<std::string>& lines, const std::string& other) {
  ASSERT_GE(lines.size(), 3u) << testing::PrintToString(lines);
  EXPECT_EQ(lines.front(), "enter:" + other);
  EXPECT_EQ(lines.back(), "exit:" + other);
  for (std::size_t i = 1; i + 1 < lines.size(); ++i) EXPECT_EQ(lines[i], "stay:" + other) << i;
}

struct PassCase {
  const char* name;
  // Builds the mover (named "Mover"); the trigger or wall at the origin is
  // made by the test. Returns the object whose behaviours should hear it.
  std::function<eng::SceneObject&(eng::Engine&)> mover;
  bool targetIsTrigger;  // the piece at the origin is a trigger (else a solid wall)
  bool moverIsTrigger;
};

class TriggerPass : public PhysicsTest, public testing::WithParamInterface<PassCase> {};

TEST_P(TriggerPass, EnterStayExitOnceOnBothSides) {
  const PassCase& c = GetParam();
  eng::SceneObject& target = box("Target", {0, 0, 0}, {1, 1, 1}, c.targetIsTrigger);
  listen(target);
  eng::SceneObject& hearer = c.mover(engine);
  listen(hearer);
  engine.runFrames(40);  // from x = -3 to beyond x = +3

  expectOnePass(linesOf("Target"), "Mover");
  expectOnePass(linesOf(hearer.name()), "Target");
  // Overlap lasts while |x| < 1 (half sizes 0.5 + 0.5) at 0.2 per step.
  EXPECT_NEAR(static_cast<double>(linesOf("Target").size()), 11.0, 1.0);
}

eng::SceneObject& slidingSphere(eng::Engine& e, bool trigger, bool kinematicBody) {
  eng::SceneObject& o = e.createObject("Mover");
  o.transform().setPosition({-3, 0, 0});
  o.addComponent<eng::SphereCollider>(eng::Vec3{}, 0.5f, trigger);
  auto& rb = o.addComponent<eng::Rigidbody>();
  rb.setUseGravity(false);
  if (kinematicBody) {
    rb.setKinematic(true);
    o.addComponent<Slide>();
  } else {
    rb.setVelocity({10, 0, 0});
  }
  return o;
}

INSTANTIATE_TEST_SUITE_P(
    Movers, TriggerPass,
    testing::Values(
        PassCase{"DynamicBodyThroughTrigger",
                 [](eng::Engine& e) -> eng::SceneObject& { return slidingSphere(e, false, false); },
                 true, false},
        PassCase{"KinematicBodyThroughTrigger",
                 [](eng::Engine& e) -> eng::SceneObject& { return slidingSphere(e, false, true); },
                 true, false},
        PassCase{"BodyTriggerThroughStaticWall",
                 [](eng::Engine& e) -> eng::SceneObject& { return slidingSphere(e, true, true); },
                 false, true},
        PassCase{"TriggerThroughTrigger",
                 [](eng::Engine& e) -> eng::SceneObject& { return slidingSphere(e, true, false); },
                 true, true},
        // The collider sits on a child; the body's object hears the calls too.
        PassCase{"BodyWithColliderOnAChild",
                 [](eng::Engine& e) -> eng::SceneObject& {
                   eng::SceneObject& root = e.createObject("Body");
                   root.transform().setPosition({-3, 0, 0});
                   eng::SceneObject& part = e.createObject("Mover", &root.transform());
                   part.addComponent<eng::SphereCollider>(eng::Vec3{}, 0.5f);
                   auto& rb = root.addComponent<eng::Rigidbody>();
                   rb.setUseGravity(false);
                   rb.setVelocity({10, 0, 0});
                   return root;
                 },
                 true, false}),
    [](const testing::TestParamInfo<PassCase>& i) { return std::string(i.param.name); });

// The level's static pieces overlap everywhere (floors under walls, puddle
// triggers on floors); none of that reports, and a kinematic body meets
// static solids without a call.
TEST_F(PhysicsTest, PairsWithoutADynamicSideOrAnyBodyStaySilent) {
  listen(box("Floor", {0, -0.5f, 0}, {10, 1, 10}));
  listen(box("Puddle", {0, 0, 0}, {2, 0.2f, 2}, true));
  listen(box("Wall", {3, 1, 0}, {1, 2, 10}));
  eng::SceneObject& k = object("Kinematic", {3, 1, 0});
  k.addComponent<eng::BoxCollider>(eng::Vec3{}, eng::Vec3{1, 1, 1});
  k.addComponent<eng::Rigidbody>().setKinematic(true);
  listen(k);
  engine.runFrames(10);
  EXPECT_TRUE(journal.empty()) << testing::PrintToString(journal);
}

TEST_F(PhysicsTest, IgnoredLayersDoNotMeet) {
  box("Target", {0, 0, 0}, {1, 1, 1}, true);
  eng::Rigidbody& rb = ball("Mover", {-3, 0, 0}, 0.5f, false);
  rb.setVelocity({10, 0, 0});
  rb.sceneObject().setLayer(9);
  listen(rb.sceneObject());
  world->ignoreLayerCollision(9, eng::layers::Default);
  engine.runFrames(40);
  EXPECT_TRUE(journal.empty()) << testing::PrintToString(journal);
  EXPECT_FALSE(world->layersCollide(eng::layers::Default, 9));
}

}  // namespace

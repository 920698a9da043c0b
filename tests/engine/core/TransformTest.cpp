// Parent and child placement: world values through a chain with rotation and
// scale, re-parenting with and without keeping the world placement, and
// setting world values on a child; the kept world values against a walk up
// the chain under any sequence of changes.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "../math/MathTestUtil.h"
#include "CoreFixture.h"

namespace coretest {
namespace {

using eng::Quat;
using eng::Vec3;
using mathtest::near;
using mathtest::sameRotation;

// A: at (1, 0, 0), yaw 90 (maps (x, y, z) to (z, y, -x)), scale 2.
// B: child of A at local (1, 0, 0), roll 90 (maps (x, y, z) to (-y, x, z)), scale (1, 3, 1).
// C: child of B at local (0, 1, 0).
class TransformTest : public CoreTest {
 protected:
  TransformTest()
      : a(engine.createObject("A").transform()),
        b(engine.createObject("B", &a).transform()),
        c(engine.createObject("C", &b).transform()) {
    a.setLocalPosition({1, 0, 0});
    a.setLocalEulerAngles({0, 90, 0});
    a.setLocalScale({2, 2, 2});
    b.setLocalPosition({1, 0, 0});
    b.setLocalEulerAngles({0, 0, 90});
    b.setLocalScale({1, 3, 1});
    c.setLocalPosition({0, 1, 0});
  }
  eng::Transform& a;
  eng::Transform& b;
  eng::Transform& c;
};

TEST_F(TransformTest, WorldValuesThroughTheChain) {
  // B = A.pos + yaw90(2 * (1, 0, 0)); C = A(B((0, 1, 0))) with B's scale 3 on y.
  EXPECT_TRUE(near(b.position(), {1, 0, -2}));
  EXPECT_TRUE(near(c.position(), {1, 0, 4}));
  EXPECT_TRUE(near(c.lossyScale(), {2, 6, 2}));
  EXPECT_TRUE(near(c.eulerAngles(), {0, 90, 90}, 1e-3f));
  EXPECT_TRUE(near(c.forward(), {1, 0, 0}));
  EXPECT_TRUE(near(c.up(), {0, 0, 1}));
  EXPECT_TRUE(near(b.transformPoint({0, 1, 0}), c.position()));
  EXPECT_TRUE(near(b.inverseTransformPoint(c.position()), {0, 1, 0}));
  EXPECT_TRUE(near(c.localToWorld().transformPoint({}), c.position()));
  EXPECT_TRUE(near(a.transformDirection(Vec3::forward()), Vec3::right()));
}

TEST_F(TransformTest, SetParentKeepsTheWorldPlacementOrTheLocalValues) {
  const Vec3 wp = c.position(), ws = c.lossyScale();
  const Quat wr = c.rotation();

  c.setParent(nullptr);
  EXPECT_EQ(c.parent(), nullptr);
  EXPECT_EQ(b.childCount(), 0);
  EXPECT_TRUE(near(c.position(), wp));
  EXPECT_TRUE(sameRotation(c.rotation(), wr));
  EXPECT_TRUE(near(c.lossyScale(), ws));
  EXPECT_TRUE(near(c.localPosition(), wp));

  c.setParent(&a, true);
  EXPECT_EQ(c.parent(), &a);
  EXPECT_TRUE(near(c.position(), wp));
  EXPECT_TRUE(sameRotation(c.rotation(), wr));
  EXPECT_TRUE(near(c.localScale(), {1, 3, 1}));
  EXPECT_TRUE(near(c.lossyScale(), ws));

  // Keeping the local values moves the object with its new parent.
  c.setParent(nullptr, false);
  c.setLocalPosition({0, 0, 1});
  c.setLocalRotation(Quat::identity());
  c.setLocalScale({1, 1, 1});
  c.setParent(&a, false);
  EXPECT_TRUE(near(c.localPosition(), {0, 0, 1}));
  EXPECT_TRUE(near(c.position(), {3, 0, 0}));
  EXPECT_TRUE(near(c.eulerAngles(), {0, 90, 0}, 1e-3f));
  EXPECT_TRUE(near(c.lossyScale(), {2, 2, 2}));
}

TEST_F(TransformTest, SettingWorldValuesOnAChild) {
  b.setPosition({0, 0, 0});
  EXPECT_TRUE(near(b.position(), {0, 0, 0}));
  // A's inverse: (0, 0, 0) - (1, 0, 0), turned back by yaw -90, halved.
  EXPECT_TRUE(near(b.localPosition(), {0, 0, -0.5f}));
  EXPECT_TRUE(near(c.position(), b.transformPoint({0, 1, 0}))) << "the child comes along";

  b.setRotation(Quat::identity());
  EXPECT_TRUE(sameRotation(b.rotation(), Quat::identity()));
  EXPECT_TRUE(sameRotation(b.localRotation(), Quat::euler(0, -90, 0)));

  b.setEulerAngles({0, 180, 0});
  EXPECT_TRUE(near(b.eulerAngles(), {0, 180, 0}, 1e-3f));

  c.translate({0, 5, 0});
  EXPECT_TRUE(near(c.position(), b.transformPoint({0, 1, 0}) + Vec3{0, 5, 0}));

  c.lookAt(c.position() + Vec3{0, 0, -3});
  EXPECT_TRUE(near(c.forward(), {0, 0, -1}));
}

TEST_F(TransformTest, RotateTurnsAboutTheObjectsOwnAxes) {
  eng::Transform& t = engine.createObject("T").transform();
  t.setLocalEulerAngles({0, 90, 0});
  t.rotate({0, 0, 90});  // roll about its own forward, which points along +x
  EXPECT_TRUE(near(t.forward(), {1, 0, 0}));
  EXPECT_TRUE(near(t.up(), {0, 0, 1}));
}

TEST_F(TransformTest, HierarchyQueries) {
  eng::Transform& d = engine.createObject("D", &a).transform();
  EXPECT_EQ(a.childCount(), 2);
  EXPECT_EQ(a.child(0), &b);
  EXPECT_EQ(d.siblingIndex(), 1);
  EXPECT_TRUE(c.isChildOf(a));
  EXPECT_FALSE(a.isChildOf(c));
  EXPECT_EQ(&c.root(), &a);

  a.setParent(&c);  // would make a loop: refused, nothing changes
  EXPECT_EQ(a.parent(), nullptr);
  EXPECT_EQ(c.childCount(), 0);
  EXPECT_TRUE(log.contains("'A'"));
  a.setParent(&a);
  EXPECT_EQ(a.parent(), nullptr);
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDisables) {
  eng::SceneObject& off = engine.createObject("Off");
  off.setActive(false);
  Recorder& r = addRecorder("R");
  journal.clear();
  r.transform().setParent(&off.transform());
  EXPECT_EQ(journal.lines, std::vector<std::string>{"R:onDisable"});
  r.transform().setParent(nullptr);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"R:onDisable", "R:onEnable"}));
}

// Whether a move changes the active state depends on the whole chain above
// the old and the new parent, not only on the parents themselves; also for
// an object that starts at the root (the move of a new copy).
TEST_F(TransformTest, ReparentingFollowsTheActiveStateOfTheWholeChain) {
  struct Case {
    const char* name;
    bool fromRoot;      // the object starts without a parent
    bool fromOffAbove;  // the old parent sits under an inactive object
    bool toOffAbove;    // the new parent does
    std::vector<std::string> calls;
  };
  const std::vector<Case> cases = {
      {"on to on", false, false, false, {}},
      {"on to off above", false, false, true, {"R:onDisable"}},
      {"off above to on", false, true, false, {"R:onEnable"}},
      {"off above to off above", false, true, true, {}},
      {"root to on", true, false, false, {}},
      {"root to off above", true, false, true, {"R:onDisable"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto chain = [&](bool offAbove) {
      eng::SceneObject& top = engine.createObject("Top");
      eng::SceneObject& mid = engine.createObject("Mid", &top.transform());
      top.setActive(!offAbove);
      return &engine.createObject("Parent", &mid.transform()).transform();
    };
    eng::Transform* from = c.fromRoot ? nullptr : chain(c.fromOffAbove);
    eng::Transform* to = chain(c.toOffAbove);
    Recorder& r = addRecorder("R");
    r.transform().setParent(from, false);
    journal.clear();
    r.transform().setParent(to, false);
    EXPECT_EQ(journal.lines, c.calls);
    EXPECT_EQ(r.sceneObject().activeInHierarchy(), !c.toOffAbove);
  }
}

// World values worked out from the local ones by walking up the chain, as
// the transform would without keeping anything.
eng::Mat4 walkedMatrix(const eng::Transform& t) {
  const eng::Mat4 local = eng::Mat4::trs(t.localPosition(), t.localRotation(), t.localScale());
  return t.parent() ? walkedMatrix(*t.parent()) * local : local;
}
Quat walkedRotation(const eng::Transform& t) {
  return t.parent() ? walkedRotation(*t.parent()) * t.localRotation() : t.localRotation();
}
Vec3 walkedScale(const eng::Transform& t) {
  return t.parent() ? eng::scale(walkedScale(*t.parent()), t.localScale()) : t.localScale();
}

void expectSameAsTheWalk(const eng::Transform& t, int step) {
  const Vec3 p = t.parent() ? walkedMatrix(*t.parent()).transformPoint(t.localPosition()) : t.localPosition();
  const Quat r = walkedRotation(t);
  const Vec3 s = walkedScale(t);
  const eng::Mat4 m = walkedMatrix(t);
  const eng::Mat4 got = t.localToWorld();
  const Vec3 gp = t.position(), gs = t.lossyScale();
  const Quat gr = t.rotation();
  const std::string who = t.sceneObject().name() + " after step " + std::to_string(step);
  // Exact: the kept values must be the walk's to the bit.
  EXPECT_TRUE(gp.x == p.x && gp.y == p.y && gp.z == p.z) << who;
  EXPECT_TRUE(gr.x == r.x && gr.y == r.y && gr.z == r.z && gr.w == r.w) << who;
  EXPECT_TRUE(gs.x == s.x && gs.y == s.y && gs.z == s.z) << who;
  for (int i = 0; i < 16; ++i) EXPECT_EQ(got.m[i], m.m[i]) << who << ", matrix element " << i;
}

// Random changes to a small forest (local and world placements, re-parenting
// that keeps either, turns), with questions asked of random objects between
// them, so that kept values are worked out at every stage: every answer must
// equal the walk up the chain.
TEST(TransformCache, WorldValuesMatchAWalkUpTheChainUnderAnyChange) {
  eng::Engine engine;
  eng::LogCapture log;  // refused loops are logged
  std::vector<eng::Transform*> ts;
  for (int i = 0; i < 8; ++i) ts.push_back(&engine.createObject(std::string(1, static_cast<char>('A' + i))).transform());
  std::mt19937 rng(12345);
  auto pick = [&] { return ts[std::uniform_int_distribution<std::size_t>(0, ts.size() - 1)(rng)]; };
  auto num = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  auto vec = [&](float lo, float hi) { return Vec3{num(lo, hi), num(lo, hi), num(lo, hi)}; };
  auto turn = [&] { return Quat::euler(vec(-180, 180)); };
  for (int step = 0; step < 3000; ++step) {
    eng::Transform& t = *pick();
    switch (std::uniform_int_distribution<int>(0, 8)(rng)) {
      case 0: t.setLocalPosition(vec(-5, 5)); break;
      case 1: t.setLocalRotation(turn()); break;
      case 2: t.setLocalScale(vec(0.5f, 2)); break;
      case 3: t.setPosition(vec(-5, 5)); break;
      case 4: t.setRotation(turn()); break;
      case 5: t.rotate(vec(-30, 30)); break;
      case 6: t.setParent(pick(), true); break;
      case 7: t.setParent(pick(), false); break;
      case 8: t.setParent(nullptr, num(0, 1) < 0.5f); break;
    }
    if (num(0, 1) < 0.5f) expectSameAsTheWalk(*pick(), step);
    if (step % 7 == 0)
      for (const eng::Transform* u : ts) expectSameAsTheWalk(*u, step);
    if (::testing::Test::HasFailure()) break;
  }
}

}  // namespace
}  // namespace coretest

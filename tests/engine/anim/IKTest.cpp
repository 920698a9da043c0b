// Two-bone IK, look-at and the animator's IK pass on a small arm and head.
#include <gtest/gtest.h>

#include <cmath>

#include "AnimFixture.h"
#include "engine/anim/IKSolver.h"

namespace eng {
namespace {

using animtest::near;
using animtest::sameRotation;

// Shoulder at (0.2, 1.4, 0); an upper arm and a forearm of 0.3 each along +x.
class ArmFixture : public ::testing::Test {
 protected:
  Engine engine;
  SceneObject& body = engine.createObject("Body");
  SceneObject& upper = engine.createObject("UpperArm", &body.transform());
  SceneObject& lower = engine.createObject("LowerArm", &upper.transform());
  SceneObject& hand = engine.createObject("Hand", &lower.transform());
  ArmFixture() {
    upper.transform().setLocalPosition({0.2f, 1.4f, 0});
    lower.transform().setLocalPosition({0.3f, 0, 0});
    hand.transform().setLocalPosition({0.3f, 0, 0});
  }
  Vec3 shoulder() const { return upper.transform().position(); }
  Vec3 elbow() const { return lower.transform().position(); }
  Vec3 wrist() const { return hand.transform().position(); }
  void solve(const LimbGoal& g) { solveTwoBoneIK(upper.transform(), lower.transform(), hand.transform(), g); }
};

TEST_F(ArmFixture, ReachesAReachableGoalWithTheElbowOnTheHintsSide) {
  struct Case {
    const char* name;
    Vec3 goal, hint;
  } cases[] = {
      {"forward, elbow down", {0.45f, 1.3f, 0.3f}, {0.3f, 0.5f, 0}},
      {"forward, elbow up", {0.45f, 1.3f, 0.3f}, {0.3f, 2.5f, 0}},
      {"across the chest, elbow out", {-0.1f, 1.2f, 0.25f}, {1.0f, 1.2f, -0.2f}},
      {"close in, elbow back", {0.25f, 1.45f, 0.1f}, {0.2f, 1.3f, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    upper.transform().setLocalRotation({});
    lower.transform().setLocalRotation({});
    LimbGoal g;
    g.position = c.goal;
    g.positionWeight = 1;
    g.hint = c.hint;
    g.hintWeight = 1;
    solve(g);
    EXPECT_LT(distance(wrist(), c.goal), 1e-3f);  // within a millimetre
    EXPECT_NEAR(distance(shoulder(), elbow()), 0.3f, 1e-4f);  // bones keep their lengths
    EXPECT_NEAR(distance(elbow(), wrist()), 0.3f, 1e-4f);
    // The elbow lies off the shoulder-goal line on the hint's side.
    const Vec3 axis = (c.goal - shoulder()).normalized();
    auto off = [&](Vec3 p) { return (p - shoulder()) - axis * dot(p - shoulder(), axis); };
    EXPECT_GT(dot(off(elbow()), off(c.hint)), 0);
  }
}

TEST_F(ArmFixture, StretchesTowardAnUnreachableGoalAndBlendsByWeight) {
  LimbGoal g;
  g.position = shoulder() + Vec3{0, 0, 2};  // far in front
  g.positionWeight = 1;
  solve(g);
  EXPECT_TRUE(near(elbow(), shoulder() + Vec3{0, 0, 0.3f}, 1e-4f));  // straight, pointing at it
  EXPECT_TRUE(near(wrist(), shoulder() + Vec3{0, 0, 0.6f}, 1e-4f));

  // Half the weight aims halfway between the animated hand and the goal.
  upper.transform().setLocalRotation({});
  lower.transform().setLocalRotation(Quat::euler(0, -90, 0));  // forearm forward: the hand at (0.5, 1.4, 0.3)
  const Vec3 animated = wrist();
  const Vec3 goal{0.3f, 1.2f, 0.2f};
  g.position = goal;
  g.positionWeight = 0.5f;
  solve(g);
  EXPECT_LT(distance(wrist(), lerp(animated, goal, 0.5f)), 1e-3f);

  // A rotation goal sets the hand's world rotation; weight 0 leaves it.
  const Quat before = hand.transform().rotation();
  g.positionWeight = 0;
  g.rotation = Quat::euler(30, 60, 0);
  g.rotationWeight = 0;
  solve(g);
  EXPECT_TRUE(sameRotation(hand.transform().rotation(), before));
  g.rotationWeight = 1;
  solve(g);
  EXPECT_TRUE(sameRotation(hand.transform().rotation(), g.rotation));
}

// Spine, chest, neck and head stacked up the y axis, all facing +z.
class HeadFixture : public ::testing::Test {
 protected:
  Engine engine;
  SceneObject& root = engine.createObject("Root");
  SceneObject& spine = engine.createObject("Spine", &root.transform());
  SceneObject& chest = engine.createObject("Chest", &spine.transform());
  SceneObject& neck = engine.createObject("Neck", &chest.transform());
  SceneObject& head = engine.createObject("Head", &neck.transform());
  HeadFixture() {
    spine.transform().setLocalPosition({0, 1.0f, 0});
    chest.transform().setLocalPosition({0, 0.25f, 0});
    neck.transform().setLocalPosition({0, 0.25f, 0});
    head.transform().setLocalPosition({0, 0.1f, 0});
  }
  LookAtChain chain() {
    return {&root.transform(), &spine.transform(), &chest.transform(), &neck.transform(), &head.transform(), nullptr,
            nullptr};
  }
  float headAngleTo(Vec3 p) const {
    const Vec3 f = head.transform().forward(), d = (p - head.transform().position()).normalized();
    return std::acos(std::clamp(dot(f, d), -1.0f, 1.0f)) * 57.29578f;
  }
  float yawOf(const SceneObject& o) const { return o.transform().forward().x; }
};

TEST_F(HeadFixture, LookAtTurnsTheHeadTowardThePointWithTheWeightsGiven) {
  const Vec3 target{6, 1.2f, 8};  // ahead and to the right, a little lower
  // The aim handler's weights: overall 1, body 2 (read as 1), head 1, eyes 1, clamp 1.
  solveLookAt(chain(), {target, 1, 2, 1, 1, 1});
  EXPECT_LT(headAngleTo(target), 0.5f);
  EXPECT_GT(yawOf(chest), 0.05f);  // the body turned part of the way
  EXPECT_LT(yawOf(chest), yawOf(head));

  // Without body weight the spine stays; a half head weight turns half way.
  for (SceneObject* o : {&spine, &chest, &neck, &head}) o->transform().setLocalRotation({});
  const float before = headAngleTo(target);
  solveLookAt(chain(), {target, 1, 0, 0.5f, 0, 0});
  EXPECT_TRUE(sameRotation(spine.transform().rotation(), Quat{}));
  EXPECT_GT(headAngleTo(target), before * 0.2f);
  EXPECT_LT(headAngleTo(target), before * 0.8f);

  // Weight 0: nothing moves.
  for (SceneObject* o : {&spine, &chest, &neck, &head}) o->transform().setLocalRotation({});
  solveLookAt(chain(), {target, 0, 1, 1, 1, 1});
  EXPECT_TRUE(sameRotation(head.transform().rotation(), Quat{}));
}

TEST_F(HeadFixture, ClampKeepsTheLookWithinNinetyDegreesOfForward) {
  const Vec3 behind{0.5f, 1.6f, -10};
  solveLookAt(chain(), {behind, 1, 0, 1, 0, 1});
  const float fromForward = std::acos(std::clamp(head.transform().forward().z, -1.0f, 1.0f)) * 57.29578f;
  EXPECT_NEAR(fromForward, 90, 1);
  for (SceneObject* o : {&spine, &chest, &neck, &head}) o->transform().setLocalRotation({});
  solveLookAt(chain(), {behind, 1, 0, 1, 0, 0});  // unclamped: it looks right round
  EXPECT_LT(headAngleTo(behind), 0.5f);
}

// The IK pass on an animator: goals set in onAnimatorIK are solved after the
// pose; a pass that sets none leaves the animated pose.
class HandOnTarget : public Behaviour {
 public:
  Ref<SceneObject> target;
  bool on = true;
  int passes = 0;
  void onAnimatorIK(int) override {
    ++passes;
    if (!on) return;
    auto& a = *sceneObject().getComponent<Animator>();
    a.setIKPosition(AvatarIKGoal::RightHand, target->transform().position());
    a.setIKPositionWeight(AvatarIKGoal::RightHand, 1);
    a.setIKHintPosition(AvatarIKHint::RightElbow, {0.3f, 0, 0});
    a.setIKHintPositionWeight(AvatarIKHint::RightElbow, 1);
  }
};

TEST_F(ArmFixture, AnimatorIKPassSolvesTheGoalsItsBehavioursSet) {
  auto ctl = std::make_shared<AnimatorController>("Arm");
  auto pose = std::make_shared<AnimationClip>("pose", 1, true);
  pose->addTrack("UpperArm", PropertyKind::LocalRotation).key(0, Quat{});
  pose->addTrack("LowerArm", PropertyKind::LocalRotation).key(0, Quat{});
  auto& base = ctl->addLayer("Base");
  base.ikPass = true;
  base.addState("Pose", pose);
  auto avatar = std::make_shared<HumanAvatar>();
  (*avatar)[HumanBone::RightUpperArm] = "UpperArm";
  (*avatar)[HumanBone::RightLowerArm] = "LowerArm";
  (*avatar)[HumanBone::RightHand] = "Hand";
  auto& a = body.addComponent<Animator>(ctl);
  a.setAvatar(avatar);
  SceneObject& target = engine.createObject("Target");
  target.transform().setPosition({0.5f, 1.0f, 0.2f});
  auto& ik = body.addComponent<HandOnTarget>();
  ik.target = &target;
  engine.runFrames(1);
  EXPECT_EQ(ik.passes, 1);
  EXPECT_LT(distance(wrist(), target.transform().position()), 1e-3f);
  ik.on = false;
  engine.runFrames(1);
  EXPECT_TRUE(near(wrist(), {0.8f, 1.4f, 0}));  // the animation's straight arm again
}

}  // namespace
}  // namespace eng

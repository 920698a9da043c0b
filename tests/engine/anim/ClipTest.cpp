// Keyframe tracks, blend-tree weights and a clip's root motion, without an engine.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "AnimFixture.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/BlendTree.h"

namespace eng {
namespace {

using animtest::near;
using animtest::sameRotation;

float at(const Track& t, float time) {
  float v[4];
  t.sample(time, v);
  return v[0];
}

TEST(Track, InterpolationModes) {
  Track linear("a", Property::of(PropertyKind::CanvasGroupAlpha), Interpolation::Linear);
  Track step("a", Property::of(PropertyKind::CanvasGroupAlpha), Interpolation::Step);
  Track smooth("a", Property::of(PropertyKind::CanvasGroupAlpha), Interpolation::Smooth);
  for (Track* t : {&linear, &step, &smooth}) t->key(1, 10.0f).key(0, 0.0f);  // out of order on purpose
  struct Case {
    float time, linear, step, smooth;
  } cases[] = {
      {-1, 0, 0, 0},           // before the first key: the first value
      {0.25f, 2.5f, 0, 1.5625f},  // smooth eases in: 10 * (3u^2 - 2u^3)
      {0.5f, 5, 0, 5},
      {1, 10, 10, 10},
      {3, 10, 10, 10},  // after the last key: the last value
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    EXPECT_NEAR(at(linear, c.time), c.linear, 1e-5f);
    EXPECT_NEAR(at(step, c.time), c.step, 1e-5f);
    EXPECT_NEAR(at(smooth, c.time), c.smooth, 1e-4f);
  }
}

TEST(Track, TwoKeysAtOneTimeMakeAJump) {
  Track t("a", Property::of(PropertyKind::CanvasGroupAlpha), Interpolation::Linear);
  t.key(0, 0.0f).key(1, 0.0f).key(1, 5.0f).key(2, 5.0f);
  EXPECT_NEAR(at(t, 0.999f), 0, 1e-6f);
  EXPECT_NEAR(at(t, 1.0f), 5, 1e-6f);
}

TEST(Track, RotationsTakeTheShorterWay) {
  Track t("a", Property::of(PropertyKind::LocalRotation), Interpolation::Linear);
  t.key(0, Quat::euler(0, 170, 0)).key(1, Quat::euler(0, -170, 0));
  float v[4];
  t.sample(0.5f, v);
  EXPECT_TRUE(sameRotation(Quat{v[0], v[1], v[2], v[3]}, Quat::euler(0, 180, 0), 0.01f));
}

TEST(Track, KeysOfTheWrongSizeAreRefused) {
  Track t("Panel", Property::of(PropertyKind::RectPosition), Interpolation::Linear);
  EXPECT_THROW(t.key(0, Vec3{1, 2, 3}), std::invalid_argument);
  EXPECT_THROW(t.key(std::nanf(""), Vec2{1, 2}), std::invalid_argument);
  EXPECT_NO_THROW(t.key(0, Vec2{1, 2}));
  // Active flags always step, whatever mode they were made with.
  Track flag("Panel", Property::of(PropertyKind::Active), Interpolation::Smooth);
  flag.key(0, false).key(1, true);
  EXPECT_EQ(at(flag, 0.9f), 0);
}

TEST(BlendTree, Simple1DWeightsAtKnownValues) {
  auto clip = [] { return std::make_shared<AnimationClip>("c", 1); };
  BlendTree tree = BlendTree::simple1D("Forward");
  tree.add(clip(), 1.0f).add(clip(), 0.0f).add(clip(), 0.5f);  // thresholds out of order
  struct Case {
    float x;
    std::vector<float> w;
  } cases[] = {
      {-1, {0, 1, 0}}, {0, {0, 1, 0}}, {0.25f, {0, 0.5f, 0.5f}}, {0.5f, {0, 0, 1}},
      {0.8f, {0.6f, 0, 0.4f}}, {1, {1, 0, 0}}, {7, {1, 0, 0}},
  };
  std::vector<float> w;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    tree.weights(c.x, 0, w);
    for (std::size_t i = 0; i < w.size(); ++i) EXPECT_NEAR(w[i], c.w[i], 1e-5f);
  }
}

TEST(BlendTree, Cartesian2DWeightsAtKnownValues) {
  auto clip = [] { return std::make_shared<AnimationClip>("c", 1); };
  BlendTree tree = BlendTree::cartesian2D("hSpeed", "vSpeed");
  // Idle in the middle, four directions around it.
  tree.add(clip(), Vec2{0, 0}).add(clip(), Vec2{0, 1}).add(clip(), Vec2{0, -1}).add(clip(), Vec2{-1, 0}).add(clip(), Vec2{1, 0});
  struct Case {
    Vec2 p;
    std::vector<float> w;
  } cases[] = {
      {{0, 0}, {1, 0, 0, 0, 0}},     {{0, 1}, {0, 1, 0, 0, 0}},     {{1, 0}, {0, 0, 0, 0, 1}},
      {{0, 0.5f}, {0.5f, 0.5f, 0, 0, 0}}, {{-0.5f, 0}, {0.5f, 0, 0, 0.5f, 0}}, {{0, 3}, {0, 1, 0, 0, 0}},
  };
  std::vector<float> w;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
    tree.weights(c.p.x, c.p.y, w);
    float sum = 0;
    for (std::size_t i = 0; i < w.size(); ++i) {
      EXPECT_NEAR(w[i], c.w[i], 1e-5f);
      sum += w[i];
    }
    EXPECT_NEAR(sum, 1, 1e-5f);
  }
  // Off the axes every weight stays in [0, 1] and they still sum to 1.
  tree.weights(0.7f, -0.4f, w);
  float sum = 0;
  for (float x : w) {
    EXPECT_GE(x, 0);
    sum += x;
  }
  EXPECT_NEAR(sum, 1, 1e-5f);
}

TEST(RootMotion, DisplacementAcrossLoopsAndTurns) {
  AnimationClip walk("walk", 1, true);
  walk.setRootVelocity({0, 0, 1.5f});
  EXPECT_TRUE(near(walk.rootMotionBetween(0, 1).position, {0, 0, 1.5f}));
  EXPECT_TRUE(near(walk.rootMotionBetween(0.75, 1.25).position, {0, 0, 0.75f}));  // over the wrap
  EXPECT_TRUE(near(walk.rootMotionBetween(0.5, 100.5).position, {0, 0, 150}, 1e-2f));  // many loops at once

  // A quarter turn a second while walking forward: after one second the
  // character faces +x and has walked a quarter circle of radius v / w.
  AnimationClip arc("arc", 1, true);
  arc.setRootVelocity({0, 0, 1}, 90);
  const RootDelta d = arc.rootMotionBetween(0, 1);
  const float r = 1 / (3.14159265f / 2);
  EXPECT_TRUE(near(d.position, {r, 0, r}, 1e-4f));
  EXPECT_TRUE(sameRotation(d.rotation, Quat::euler(0, 90, 0), 0.01f));
  // Two seconds are two such quarter circles, the second in the turned axes.
  EXPECT_TRUE(near(arc.rootMotionBetween(0, 2).position, {2 * r, 0, 0}, 1e-4f));

  AnimationClip once("once", 1, false);
  once.setRootVelocity({0, 0, 2});
  EXPECT_TRUE(near(once.rootMotionBetween(0.5, 5).position, {0, 0, 1}));  // a clip that ends stops moving
}

}  // namespace
}  // namespace eng

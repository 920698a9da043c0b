#pragma once
// Shared pieces of the animation tests: an engine with an actor object, a
// clip builder for one moving child, and vector comparisons.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "../math/MathTestUtil.h"

namespace animtest {

using mathtest::near;
using mathtest::sameRotation;

constexpr float kFrame = 1.0f / 60.0f;

// A clip that moves `path` along x from 0 to `to` over `length` seconds.
inline eng::ClipHandle slide(const std::string& name, const std::string& path, float to, float length = 1,
                             bool loop = false) {
  auto c = std::make_shared<eng::AnimationClip>(name, length, loop);
  c->addTrack(path, eng::PropertyKind::LocalPosition).key(0, eng::Vec3{0, 0, 0}).key(length, eng::Vec3{to, 0, 0});
  return c;
}

// A clip that holds `path` at x = value.
inline eng::ClipHandle hold(const std::string& name, const std::string& path, float value) {
  auto c = std::make_shared<eng::AnimationClip>(name, 1, true);
  c->addTrack(path, eng::PropertyKind::LocalPosition).key(0, eng::Vec3{value, 0, 0});
  return c;
}

class AnimFixture : public ::testing::Test {
 protected:
  eng::Engine engine;
  eng::SceneObject& actor = engine.createObject("Actor");
  eng::SceneObject& part = engine.createObject("Part", &actor.transform());
  eng::ControllerHandle controller = std::make_shared<eng::AnimatorController>("Test");

  // Puts an animator with the controller on the actor (after the controller is built).
  eng::Animator& animate() {
    auto& a = actor.addComponent<eng::Animator>();
    a.setController(controller);
    return a;
  }
  float partX() const { return part.transform().localPosition().x; }
  void run(float seconds) { engine.runFrames(static_cast<int>(std::lround(seconds / kFrame))); }
};

}  // namespace animtest

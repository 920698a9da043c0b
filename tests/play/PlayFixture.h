#pragma once
// A headless engine for the play scripts: input, a physics world, frames of
// 0.02 s with one fixed step of 0.02 s each (so "a physics step" and "a
// frame" line up), the log captured; and a small humanoid skeleton with an
// animator whose only layer runs the IK pass.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../engine/math/MathTestUtil.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"

namespace playtest {

using mathtest::near;
using mathtest::sameRotation;

constexpr float kStep = 0.02f;

class PlayFixture : public ::testing::Test {
 protected:
  PlayFixture() : engine(eng::Engine::Config{kStep}) {
    engine.time().fixedDelta = kStep;
    engine.time().maximumDelta = 1;
  }
  void run(int frames = 1) { engine.runFrames(frames); }

  eng::LogCapture log;
  eng::Engine engine;
  eng::InputSystem& input = engine.addSystem<eng::InputSystem>();
  eng::PhysicsWorld& world = engine.addSystem<eng::PhysicsWorld>();
};

// Bones that face +z at rest, the arms hanging down: hips 0.95 up, head at
// 1.6, shoulders at 1.45 on either side of the chest.
struct Skeleton {
  eng::SceneObject* root = nullptr;
  eng::SceneObject* head = nullptr;
  eng::SceneObject* rightShoulder = nullptr;
  eng::SceneObject* rightHand = nullptr;
  eng::SceneObject* leftHand = nullptr;
  eng::SceneObject* rightLowerArm = nullptr;
  eng::SceneObject* leftLowerArm = nullptr;
  eng::Animator* animator = nullptr;
};

inline Skeleton buildSkeleton(eng::Engine& engine) {
  using eng::HumanBone;
  using eng::Vec3;
  Skeleton s;
  s.root = &engine.createObject("Soldier");
  auto avatar = std::make_shared<eng::HumanAvatar>();
  auto bone = [&](HumanBone b, eng::SceneObject& parent, Vec3 local, const std::string& path) -> eng::SceneObject& {
    eng::SceneObject& o = engine.createObject(eng::humanBoneName(b), &parent.transform());
    o.transform().setLocalPosition(local);
    (*avatar)[b] = path;
    return o;
  };
  auto& hips = bone(HumanBone::Hips, *s.root, {0, 0.95f, 0}, "Hips");
  auto& spine = bone(HumanBone::Spine, hips, {0, 0.15f, 0}, "Hips/Spine");
  auto& chest = bone(HumanBone::Chest, spine, {0, 0.2f, 0}, "Hips/Spine/Chest");
  auto& neck = bone(HumanBone::Neck, chest, {0, 0.2f, 0}, "Hips/Spine/Chest/Neck");
  s.head = &bone(HumanBone::Head, neck, {0, 0.1f, 0}, "Hips/Spine/Chest/Neck/Head");
  const std::string c = "Hips/Spine/Chest/";
  for (int side : {1, -1}) {
    const bool right = side > 0;
    const std::string n = right ? "Right" : "Left";
    auto& sh = bone(right ? HumanBone::RightShoulder : HumanBone::LeftShoulder, chest, {0.12f * side, 0.15f, 0},
                    c + n + "Shoulder");
    auto& up = bone(right ? HumanBone::RightUpperArm : HumanBone::LeftUpperArm, sh, {0.08f * side, 0, 0},
                    c + n + "Shoulder/" + n + "UpperArm");
    auto& low = bone(right ? HumanBone::RightLowerArm : HumanBone::LeftLowerArm, up, {0, -0.28f, 0},
                     c + n + "Shoulder/" + n + "UpperArm/" + n + "LowerArm");
    auto& hand = bone(right ? HumanBone::RightHand : HumanBone::LeftHand, low, {0, -0.26f, 0},
                      c + n + "Shoulder/" + n + "UpperArm/" + n + "LowerArm/" + n + "Hand");
    if (right) s.rightShoulder = &sh;
    (right ? s.rightHand : s.leftHand) = &hand;
    (right ? s.rightLowerArm : s.leftLowerArm) = &low;
  }
  auto controller = std::make_shared<eng::AnimatorController>("Skeleton");
  auto& base = controller->addLayer("Base");
  base.ikPass = true;
  base.addState("Stand", std::make_shared<eng::AnimationClip>("Stand", 1.0f, true));
  s.animator = &s.root->addComponent<eng::Animator>(controller);
  s.animator->setAvatar(avatar);
  return s;
}

}  // namespace playtest

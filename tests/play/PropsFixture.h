#pragma once
// A headless engine for the in-level props: input on an 800 x 600 screen,
// the UI (for the immediate-mode GUI), 3D physics and silent audio that
// records its plays. One frame is one physics step of 0.02 s (50 frames a
// second), so "a step" and "a frame" are the same in these tests.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "GameFixture.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/UiSystem.h"

namespace playtest {

struct Props : ::testing::Test {
  static constexpr float kStep = 0.02f;

  eng::LogCapture log;
  eng::Engine engine{eng::Engine::Config{kStep}};
  eng::InputSystem& input = engine.addSystem<eng::InputSystem>();
  eng::UiSystem& ui = engine.addSystem<eng::UiSystem>();
  eng::PhysicsWorld& physics = engine.addSystem<eng::PhysicsWorld>();
  eng::AudioSystem& audio = eng::AudioSystem::install(engine, gametest::silentAudio());

  Props() {
    engine.time().fixedDelta = kStep;
    input.setScreenSize({800, 600});
  }

  void run(int frames = 1) { engine.runFrames(frames); }
  void runSeconds(double s) { engine.runFrames(static_cast<int>(s / kStep + 0.5)); }

  eng::SceneObject& object(const std::string& name, eng::Vec3 at = {}) {
    eng::SceneObject& o = engine.createObject(name);
    o.transform().setPosition(at);
    return o;
  }
  // A walker moved by hand: a capsule on a kinematic body, so that static
  // trigger volumes report it.
  eng::SceneObject& walker(const std::string& name, const std::string& tag, eng::Vec3 at) {
    eng::SceneObject& o = object(name, at);
    o.setTag(tag);
    o.addComponent<eng::CapsuleCollider>(eng::Vec3{0, 0.9f, 0}, 0.3f, 1.8f);
    o.addComponent<eng::Rigidbody>().setKinematic(true);
    return o;
  }
  eng::SceneObject& player(eng::Vec3 at) { return walker("Player", "Player", at); }
  eng::BoxCollider& triggerBox(eng::SceneObject& o, eng::Vec3 size) {
    return o.addComponent<eng::BoxCollider>(eng::Vec3{}, size, true);
  }
  // An animator whose controller has these triggers and no transitions, so
  // a trigger once set stays set (getBool reads it) until it is reset.
  eng::Animator& triggerAnimator(const std::string& name, std::initializer_list<const char*> triggers) {
    auto ctl = std::make_shared<eng::AnimatorController>(name);
    for (const char* t : triggers) ctl->addTrigger(t);
    ctl->addLayer("Base").addState("Idle");
    return object(name).addComponent<eng::Animator>(ctl);
  }
  eng::AudioSource& sound(eng::SceneObject& o, const char* clip) {
    auto& s = o.addComponent<eng::AudioSource>();
    s.setClip(eng::clipLibrary().get(clip));
    return s;
  }
  int plays(const std::string& clip) const { return gametest::playsOf(audio, clip); }
  void clickGui(eng::Vec2 at) { gametest::clickGuiAt(engine, input, at); }
};

}  // namespace playtest

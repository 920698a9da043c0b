#pragma once
// A headless engine with a physics world and one fixed step per frame
// (0.02 s), and a behaviour that writes the trigger and collision callbacks
// it receives into a shared journal as "who:what:other".
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace phystest {

using Journal = std::vector<std::string>;

class ContactLog : public eng::Behaviour {
 public:
  ContactLog(Journal& j, std::string who) : journal_(&j), who_(std::move(who)) {}

  // Extra work after a callback has been noted.
  std::function<void(ContactLog&, eng::Collider&)> onEnter, onStay, onExit;
  std::vector<eng::Collision> hits;

  void onTriggerEnter(eng::Collider& c) override {
    note("enter", c);
    if (onEnter) onEnter(*this, c);
  }
  void onTriggerStay(eng::Collider& c) override {
    note("stay", c);
    if (onStay) onStay(*this, c);
  }
  void onTriggerExit(eng::Collider& c) override {
    note("exit", c);
    if (onExit) onExit(*this, c);
  }
  void onCollisionEnter(const eng::Collision& c) override {
    note("hit", *c.collider);
    hits.push_back(c);
  }

 private:
  void note(const char* what, eng::Collider& other) {
    journal_->push_back(who_ + ":" + what + ":" + other.sceneObject().name());
  }
  Journal* journal_;
  std::string who_;
};

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() : engine(eng::Engine::Config{0.02f}) {
    engine.time().fixedDelta = 0.02f;
    world = &engine.addSystem<eng::PhysicsWorld>();
  }

  eng::SceneObject& object(const std::string& name, eng::Vec3 position = {}) {
    eng::SceneObject& o = engine.createObject(name);
    o.transform().setPosition(position);
    return o;
  }
  // A static box, solid or a trigger.
  eng::SceneObject& box(const std::string& name, eng::Vec3 position, eng::Vec3 size, bool trigger = false) {
    eng::SceneObject& o = object(name, position);
    o.addComponent<eng::BoxCollider>(eng::Vec3{}, size, trigger);
    return o;
  }
  // A sphere with a rigid body, gravity on or off.
  eng::Rigidbody& ball(const std::string& name, eng::Vec3 position, float radius = 0.5f, bool gravity = true) {
    eng::SceneObject& o = object(name, position);
    o.addComponent<eng::SphereCollider>(eng::Vec3{}, radius);
    auto& rb = o.addComponent<eng::Rigidbody>();
    rb.setUseGravity(gravity);
    return rb;
  }
  ContactLog& listen(eng::SceneObject& o) { return o.addComponent<ContactLog>(journal, o.name()); }
  // The journal lines of one side, e.g. "Trigger".
  std::vector<std::string> linesOf(const std::string& who) const {
    std::vector<std::string> out;
    for (const auto& l : journal)
      if (l.rfind(who + ":", 0) == 0) out.push_back(l.substr(who.size() + 1));
    return out;
  }

  eng::LogCapture log;
  Journal journal;
  eng::Engine engine;
  eng::PhysicsWorld* world = nullptr;
};

}  // namespace phystest

#pragma once
// The 2D physics world over Box2D, in the x-y plane, one per engine (add it
// as a system). Each fixed step, after the fixed updates: colliders and
// bodies added, removed, deactivated or moved by hand are brought up to
// date; the world advances by the fixed step; dynamic bodies write their
// placement back to their objects. Static colliders never meet each other;
// the parts of one body never meet each other.
#include <memory>

#include "engine/core/Engine.h"
#include "engine/math/Vec.h"
#include "engine/physics/PhysicsWorldBase.h"

namespace eng {

class BoxCollider2D;
class Rigidbody2D;

class PhysicsWorld2D final : public PhysicsWorld2DBase {
 public:
  PhysicsWorld2D();
  ~PhysicsWorld2D() override;
  PhysicsWorld2D(const PhysicsWorld2D&) = delete;
  PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

  static PhysicsWorld2D* of(const Engine& engine);

  Vec2 gravity() const;
  void setGravity(Vec2 g);

  void physicsStep(float fixedDelta) override;
  std::size_t colliderCount() const;
  std::size_t bodyCount() const;

  struct Impl;

 private:
  void track(BoxCollider2D& c) override;
  void untrack(BoxCollider2D& c) override;
  void track(Rigidbody2D& rb) override;
  void untrack(Rigidbody2D& rb) override;
  void velocities(const Rigidbody2D& rb, Vec2& linear, float& angular) const override;
  // The world's state, with the colliders and bodies that existed before the
  // world was added taken in on first use.
  Impl& impl();
  std::unique_ptr<Impl> impl_;
  bool tookExisting_ = false;
};

}  // namespace eng

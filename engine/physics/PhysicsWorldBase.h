#pragma once
// The physics worlds as their components see them. A collider or a body
// finds its engine's world, and tells it of itself, only through these
// virtual calls; PhysicsWorld (over Bullet) and PhysicsWorld2D (over Box2D)
// implement them. So the components, which the level generator and the
// templates use as carriers of size and place, call no code of a physics
// library: a program that adds no world links none (the dungeon tool's
// listing commands load neither library).
#include "engine/core/Engine.h"
#include "engine/math/Vec.h"

namespace eng {

class Collider;
class Rigidbody;
class BoxCollider2D;
class Rigidbody2D;

class PhysicsWorldBase : public EngineSystem {
 public:
  ~PhysicsWorldBase() override;
  // The engine's 3D physics world, or nullptr when it has none.
  static PhysicsWorldBase* of(const Engine& engine);

 protected:
  PhysicsWorldBase() = default;

 private:
  friend class Collider;
  friend class Rigidbody;
  // A collider or body joins the world, or (when it is already there) is
  // read again at the next step; untrack lets it go.
  virtual void track(Collider& c) = 0;
  virtual void untrack(Collider& c) = 0;
  virtual void track(Rigidbody& rb) = 0;
  virtual void untrack(Rigidbody& rb) = 0;
  // The body's velocities as Rigidbody::velocity and angularVelocity give them.
  virtual void velocities(const Rigidbody& rb, Vec3& linear, Vec3& angular) const = 0;
};

class PhysicsWorld2DBase : public EngineSystem {
 public:
  ~PhysicsWorld2DBase() override;
  // The engine's 2D physics world, or nullptr when it has none.
  static PhysicsWorld2DBase* of(const Engine& engine);

 protected:
  PhysicsWorld2DBase() = default;

 private:
  friend class BoxCollider2D;
  friend class Rigidbody2D;
  virtual void track(BoxCollider2D& c) = 0;
  virtual void untrack(BoxCollider2D& c) = 0;
  virtual void track(Rigidbody2D& rb) = 0;
  virtual void untrack(Rigidbody2D& rb) = 0;
  // The body's velocities as Rigidbody2D::velocity and angularVelocity give them.
  virtual void velocities(const Rigidbody2D& rb, Vec2& linear, float& angular) const = 0;
};

}  // namespace eng

#pragma once
// The 3D physics world over Bullet, one per engine (add it as a system).
//
// Each fixed step, after the fixed updates:
//   1. colliders and bodies added, removed, activated or deactivated since
//      the last step are taken in or let go; static colliders whose objects
//      moved (and are not flagged static) are moved; kinematic bodies are
//      moved to their objects; dynamic bodies whose objects were moved by
//      hand are teleported;
//   2. the simulation advances by the fixed step;
//   3. dynamic bodies write their placement back to their objects;
//   4. trigger callbacks (enter on the first step of an overlap, stay on
//      every later step, exit on the first step without it), then collision
//      enter callbacks, each to the behaviours of both objects (and of the
//      body's object when a collider sits below its body), in a fixed order.
//
// Who touches whom: two solid colliders collide when at least one belongs to
// a dynamic body; a trigger reports a collider when at least one of the two
// belongs to a body (dynamic or kinematic); colliders of one body never meet
// each other; the layer collision matrix can part two layers.
//
// A collider that is deactivated or disabled while it overlaps a trigger
// ends that overlap: both sides get their exit at the next step (the
// behaviours of an inactive object are not called). A destroyed collider
// ends its overlaps and contacts without an exit, since there is no collider
// left to hand over. Callbacks may destroy objects and components at will;
// destruction takes effect at the end of the frame as ever, and an object
// destroyed at once from a callback receives nothing further.
//
// Behaviours receive these callbacks when active and enabled, from the first
// step after they woke (possibly before their start).
#include <memory>

#include "engine/core/Engine.h"
#include "engine/math/Vec.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorldBase.h"

namespace eng {

class Collider;
class Rigidbody;

class PhysicsWorld final : public PhysicsWorldBase {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The engine's physics world, or nullptr when it has none.
  static PhysicsWorld* of(const Engine& engine);

  Vec3 gravity() const;
  void setGravity(Vec3 g);

  // The layer collision matrix: all layers touch each other at first.
  void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool layersCollide(int layerA, int layerB) const;

  // The nearest collider along the ray within maxDistance (a direction of
  // any non-zero length), on a layer of `mask`; triggers only when asked.
  // False (and `hit` untouched) when nothing is hit.
  bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit* hit = nullptr,
               LayerMask mask = layers::defaultRaycastLayers, QueryTriggers triggers = QueryTriggers::Ignore);

  // Takes in what was added since the last step; steps and queries do it
  // themselves.
  void sync();
  void physicsStep(float fixedDelta) override;

  // What the world holds now (after the last step or query).
  std::size_t colliderCount() const;
  std::size_t bodyCount() const;

  struct Impl;

 private:
  void track(Collider& c) override;
  void untrack(Collider& c) override;
  void track(Rigidbody& rb) override;
  void untrack(Rigidbody& rb) override;
  void velocities(const Rigidbody& rb, Vec3& linear, Vec3& angular) const override;
  // The world's state, with the colliders and bodies that existed before the
  // world was added taken in on first use.
  Impl& impl() const;
  std::unique_ptr<Impl> impl_;
  mutable bool tookExisting_ = false;
};

// The current engine's physics world, for scripts: false when it has none.
bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit* hit = nullptr,
             LayerMask mask = layers::defaultRaycastLayers, QueryTriggers triggers = QueryTriggers::Ignore);

}  // namespace eng

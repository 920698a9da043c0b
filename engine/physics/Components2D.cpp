// What the 2D collider and body do on their own: they join their engine's
// 2D world when attached and leave it when destroyed, and copy themselves
// for templates. The world is reached only through PhysicsWorld2DBase; the
// body's settings and motion, which its Box2D body holds, are in
// PhysicsWorld2D.cpp.
#include <cmath>
#include <cstdio>

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorldBase.h"
#include "engine/physics/Rigidbody2D.h"

namespace eng {

BoxCollider2D::~BoxCollider2D() {
  if (world_) world_->untrack(*this);
}

void BoxCollider2D::onAttach() {
  if (PhysicsWorld2DBase* w = PhysicsWorld2DBase::of(sceneObject().engine())) w->track(*this);
}

void BoxCollider2D::refresh() {
  refused_ = false;
  if (world_) world_->track(*this);
}

std::string BoxCollider2D::sizeFault(Vec3 scale) const {
  const float x = size.x * std::fabs(scale.x), y = size.y * std::fabs(scale.y);
  if (std::isfinite(x) && std::isfinite(y) && x > 0 && y > 0) return {};
  char b[160];
  std::snprintf(b, sizeof b, "its size (%g, %g) at the object's scale (%g, %g) must be positive in both axes", size.x,
                size.y, scale.x, scale.y);
  return b;
}

Rigidbody2D::~Rigidbody2D() {
  if (world_) world_->untrack(*this);
}

std::unique_ptr<Component> Rigidbody2D::clone() const {
  auto c = std::make_unique<Rigidbody2D>();
  c->mass_ = mass_;
  c->kinematic_ = kinematic_;
  c->gravityScale_ = gravityScale_;
  c->drag_ = drag_;
  c->angularDrag_ = angularDrag_;
  c->freezeRotation_ = freezeRotation_;
  c->pendingVelocity_ = pendingVelocity_;
  c->pendingAngular_ = pendingAngular_;
  if (world_) world_->velocities(*this, c->pendingVelocity_, c->pendingAngular_);
  c->pendingForce_ = pendingForce_;
  c->pendingImpulse_ = pendingImpulse_;
  return c;
}

void Rigidbody2D::onAttach() {
  if (PhysicsWorld2DBase* w = PhysicsWorld2DBase::of(sceneObject().engine())) w->track(*this);
}

}  // namespace eng

// What a rigid body does on its own: it joins its engine's world when
// attached and leaves it when destroyed, and copies itself for templates.
// Its settings and motion, which its Bullet body holds, are in
// BulletBody.cpp; the world is reached only through PhysicsWorldBase.
#include "engine/physics/Rigidbody.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorldBase.h"

namespace eng {

Rigidbody::~Rigidbody() {
  if (world_) world_->untrack(*this);
}

std::unique_ptr<Component> Rigidbody::clone() const {
  auto c = std::make_unique<Rigidbody>();
  c->mass_ = mass_;
  c->kinematic_ = kinematic_;
  c->useGravity_ = useGravity_;
  c->drag_ = drag_;
  c->angularDrag_ = angularDrag_;
  c->friction_ = friction_;
  c->constraints_ = constraints_;
  c->pendingVelocity_ = pendingVelocity_;
  c->pendingAngular_ = pendingAngular_;
  if (world_) world_->velocities(*this, c->pendingVelocity_, c->pendingAngular_);
  c->pendingForce_ = pendingForce_;
  c->pendingImpulse_ = pendingImpulse_;
  c->pendingTorque_ = pendingTorque_;
  c->pendingAngularImpulse_ = pendingAngularImpulse_;
  return c;
}

void Rigidbody::onAttach() {
  if (PhysicsWorldBase* w = PhysicsWorldBase::of(sceneObject().engine())) w->track(*this);
}

}  // namespace eng

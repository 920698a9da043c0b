// The Rigidbody calls that read or change its Bullet body, through the
// world's record of it; before the world has taken the body in they keep
// their values for it.
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/Rigidbody.h"

namespace eng {
namespace {
// Null both without a record and with a record whose body is not made yet, so callers need one
// test.
btRigidBody* bodyOf(const BodyRecord* r) { return r ? r->body.get() : nullptr; }
}  // namespace

void Rigidbody::setMass(float kg) {
  // Refuses zero, negative, infinite and NaN masses alike, and keeps the old one.
  if (!(std::isfinite(kg) && kg > 0)) {
    logLine("Rigidbody on '" + sceneObject().name() + "': mass " + std::to_string(kg) +
            " refused, a mass must be positive; it stays " + std::to_string(mass_));
    return;
  }
  mass_ = kg;
  // Mass and the kinematic switch mark the record dirty, the setters further down only
  // settingsDirty. Neither touches the Bullet body here, so the change shows once the world has
  // handled the flag.
  if (record_) record_->dirty = true;
}

void Rigidbody::setKinematic(bool on) {
  if (on == kinematic_) return;
  kinematic_ = on;
  if (record_) record_->dirty = true;
}

void Rigidbody::setUseGravity(bool on) {
  useGravity_ = on;
  if (record_) record_->settingsDirty = true;
}

void Rigidbody::setDrag(float d) {
  // With 0 as the first argument a NaN also ends up as 0, because the comparison with it is false.
  drag_ = std::max(0.0f, d);
  if (record_) record_->settingsDirty = true;
}

void Rigidbody::setAngularDrag(float d) {
  angularDrag_ = std::max(0.0f, d);
  if (record_) record_->settingsDirty = true;
}

void Rigidbody::setFriction(float f) {
  friction_ = std::isfinite(f) ? std::max(0.0f, f) : friction_;
  if (record_) record_->settingsDirty = true;
}

void Rigidbody::setConstraints(std::uint32_t flags) {
  // Bits outside FreezeAll are dropped, so the stored flags hold known ones only.
  constraints_ = flags & FreezeAll;
  if (record_) record_->settingsDirty = true;
}

void Rigidbody::setFreezeRotation(bool on) {
  // Position freezes stay as they are either way.
  setConstraints(on ? (constraints_ | FreezeRotation) : (constraints_ & ~static_cast<std::uint32_t>(FreezeRotation)));
}

Vec3 Rigidbody::velocity() const {
  if (btRigidBody* b = bodyOf(record_)) return fromBt(b->getLinearVelocity());
  return pendingVelocity_;
}

void Rigidbody::setVelocity(Vec3 v) {
  // Kept even when there is a body, though velocity() then reads the body's own value.
  pendingVelocity_ = v;
  if (btRigidBody* b = bodyOf(record_)) {
    // A factor of 0 on an axis removes that part of the velocity, so a locked axis is not set
    // moving.
    b->setLinearVelocity(toBt(v) * b->getLinearFactor());
    // Bullet does not move a sleeping body, so a new velocity would otherwise have no effect until
    // something woke it.
    b->activate(true);
  }
}

Vec3 Rigidbody::angularVelocity() const {
  if (btRigidBody* b = bodyOf(record_)) return fromBt(b->getAngularVelocity());
  return pendingAngular_;
}

void Rigidbody::setAngularVelocity(Vec3 w) {
  pendingAngular_ = w;
  if (btRigidBody* b = bodyOf(record_)) {
    b->setAngularVelocity(toBt(w) * b->getAngularFactor());
    b->activate(true);
  }
}

void Rigidbody::addForce(Vec3 f, ForceMode mode) {
  if (kinematic_) return;
  btRigidBody* b = bodyOf(record_);
  // Kept until the body exists: forces for one step, impulses at once.
  switch (mode) {
    case ForceMode::Force:
      if (b) b->applyCentralForce(toBt(f)); else pendingForce_ += f;
      break;
    case ForceMode::Acceleration:
      // Scaled so that the mass cancels out: 2 on a mass of 3 is a force of 6, which accelerates
      // it by 2. While pending, the mass at the time of the call counts; a later setMass does not
      // rescale it.
      if (b) b->applyCentralForce(toBt(f * mass_)); else pendingForce_ += f * mass_;
      break;
    case ForceMode::Impulse:
      if (b) b->applyCentralImpulse(toBt(f)); else pendingImpulse_ += f;
      break;
    case ForceMode::VelocityChange:
      if (b) b->applyCentralImpulse(toBt(f * mass_)); else pendingImpulse_ += f * mass_;
      break;
  }
  if (b) b->activate(true);
}

void Rigidbody::addTorque(Vec3 t, ForceMode mode) {
  if (kinematic_) return;
  btRigidBody* b = bodyOf(record_);
  // Acceleration and velocity change go through the inertia, as their
  // linear forms go through the mass.
  auto throughInertia = [&](Vec3 v) {
    // There is no inertia tensor before the body exists, so the mass is used in its place.
    if (!b) return v * mass_;
    const btMatrix3x3& invI = b->getInvInertiaTensorWorld();
    // Bullet keeps the inverse inertia in world axes; inverting it gives the tensor that turns a
    // wanted angular acceleration into a torque.
    return fromBt(invI.inverse() * toBt(v));
  };
  switch (mode) {
    case ForceMode::Force:
      if (b) b->applyTorque(toBt(t)); else pendingTorque_ += t;
      break;
    case ForceMode::Acceleration:
      if (b) b->applyTorque(toBt(throughInertia(t))); else pendingTorque_ += throughInertia(t);
      break;
    case ForceMode::Impulse:
      if (b) b->applyTorqueImpulse(toBt(t)); else pendingAngularImpulse_ += t;
      break;
    case ForceMode::VelocityChange:
      if (b) b->applyTorqueImpulse(toBt(throughInertia(t))); else pendingAngularImpulse_ += throughInertia(t);
      break;
  }
  if (b) b->activate(true);
}

Vec3 Rigidbody::position() const {
  // Bullet's body origin is the centre of mass, so the object's own origin lies at -comLocal in
  // the body's axes. With comLocal (0,1,0) and an unturned body at (0,5,0) the object is at
  // (0,4,0).
  if (btRigidBody* b = bodyOf(record_))
    return fromBt(b->getWorldTransform() * toBt(-record_->comLocal));
  return transform().position();
}

Quat Rigidbody::rotation() const {
  if (btRigidBody* b = bodyOf(record_)) return fromBt(b->getWorldTransform().getRotation());
  return transform().rotation();
}

Vec3 Rigidbody::worldCenterOfMass() const {
  if (btRigidBody* b = bodyOf(record_)) return fromBt(b->getWorldTransform().getOrigin());
  // Before there is a body the object's position is given, without any offset of the centre of
  // mass.
  return transform().position();
}

bool Rigidbody::isSleeping() const {
  btRigidBody* b = bodyOf(record_);
  // False before the body exists, and for kinematic bodies whatever Bullet's state says.
  return b && !kinematic_ && b->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::wakeUp() {
  if (btRigidBody* b = bodyOf(record_)) b->activate(true);
}

}  // namespace eng

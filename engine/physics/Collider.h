#pragma once
// Base of the 3D colliders (box, sphere, capsule, triangle mesh). A collider
// gives its object a shape in the physics world: it blocks other colliders,
// or, as a trigger, reports what enters, stays in and leaves it.
//
// A collider without a rigid body above it is static: the world moves it
// only when its object moves (never when the object is flagged static). A
// collider on an object with a Rigidbody, or below one, is part of that
// body. The shape is read from the fields when the world first takes the
// collider in, at its next step or query; call refresh() after changing the
// fields of a collider that is already in the world.
//
// Sizes must be positive after the object's scale: a collider with a zero,
// negative or non-finite size is refused with a log line naming its object,
// and takes no part until it is refreshed with a good size.
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"  // Component::attachCopy
#include "engine/math/Vec.h"
#include "engine/physics/PhysicsWorldBase.h"

namespace eng {

class PhysicsWorld;
class PhysicsWorldBase;
class Rigidbody;
struct ColliderRecord;

class Collider : public Component {
 public:
  ~Collider() override;

  // Offset of the shape from the object's position, in the object's own axes.
  Vec3 center{0, 0, 0};
  // A trigger blocks nothing; it reports overlaps to the behaviours of both objects.
  bool isTrigger = false;

  bool enabled() const { return enabled_; }
  void setEnabled(bool on) { enabled_ = on; }
  // The rigid body this collider belongs to: the first Rigidbody on its
  // object or above it; nullptr for a static collider.
  Rigidbody* attachedRigidbody() const;
  // Reads the shape fields again at the next step.
  void refresh();

  // The kind's name for messages ("BoxCollider").
  virtual const char* kindName() const = 0;
  // Why the shape, with the object's scale `scale`, cannot be used; empty when it can.
  virtual std::string sizeFault(Vec3 scale) const = 0;

 protected:
  Collider() = default;
  Collider(Vec3 center_, bool isTrigger_) : center(center_), isTrigger(isTrigger_) {}
  void onAttach() override;
  // cloneOnto for a kind of collider: attaches its copy `c` to `owner`,
  // with what onAttach does inline.
  template <class C>
  static void attachCopyOf(SceneObject& owner, std::unique_ptr<C>&& c) {
    C& attached = *c;
    attachCopy(owner, std::move(c));
    attached.enterWorld();
  }

 private:
  friend class PhysicsWorld;
  // What attaching does: the engine's world, if it has one, takes it in.
  [[gnu::always_inline]] void enterWorld() {
    if (PhysicsWorldBase* w = PhysicsWorldBase::of(sceneObject().engine())) w->track(*this);
  }
  PhysicsWorldBase* world_ = nullptr;
  ColliderRecord* record_ = nullptr;
  std::size_t trackIndex_ = 0;
  bool enabled_ = true;
  bool refused_ = false;  // the size fault has been logged
};

// A scale with its mirrors dropped: what a collider's size is measured with.
inline Vec3 absScale(Vec3 s) { return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}; }

}  // namespace eng

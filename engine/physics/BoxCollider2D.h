#pragma once
// A 2D box collider: an axis-aligned box in the object's x-y plane, given by
// its size and its offset from the object's position. With a 2D physics
// world in the engine it is a real shape: static without a Rigidbody2D on
// its object or above it (a wall), else part of that body. A trigger is a
// sensor that blocks nothing. The level generator also uses these colliders
// as carriers of position and size only; those live within one frame and
// never reach a physics step.
//
// The shape is read when the world first takes the collider in (at its
// next step); call refresh() after changing the fields of a collider that
// is already there. A zero, negative or non-finite size after the object's
// scale is refused with a log line naming the object.
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace eng {

class PhysicsWorld2D;
class PhysicsWorld2DBase;
struct Collider2DRecord;

class BoxCollider2D : public Component {
 public:
  ~BoxCollider2D() override;

  // A new collider with the same settings, outside every physics world.
  std::unique_ptr<Component> clone() const override {
    auto c = std::make_unique<BoxCollider2D>();
    c->size = size;
    c->offset = offset;
    c->isTrigger = isTrigger;
    return c;
  }

  Vec2 size{1, 1};
  Vec2 offset{0, 0};
  bool isTrigger = false;

  void refresh();
  // Why the box, at the object's scale, cannot be used; empty when it can.
  std::string sizeFault(Vec3 scale) const;

 protected:
  void onAttach() override;

 private:
  friend class PhysicsWorld2D;
  PhysicsWorld2DBase* world_ = nullptr;
  Collider2DRecord* record_ = nullptr;
  std::size_t trackIndex_ = 0;
  bool refused_ = false;
};

}  // namespace eng

#pragma once
// A 3D box collider: a box in the object's own axes, given by its centre
// (offset from the object's position) and its size.
#include "engine/physics/Collider.h"

namespace eng {

class BoxCollider : public Collider {
 public:
  BoxCollider() = default;
  BoxCollider(Vec3 center_, Vec3 size_, bool isTrigger_ = false) : Collider(center_, isTrigger_), size(size_) {}

  // A new collider with the same settings, outside every physics world.
  std::unique_ptr<Component> clone() const override { return copy(); }
  void cloneOnto(SceneObject& owner) const override { attachCopyOf(owner, copy()); }

  Vec3 size{1, 1, 1};

  const char* kindName() const override { return "BoxCollider"; }
  std::string sizeFault(Vec3 scale) const override;

 private:
  std::unique_ptr<BoxCollider> copy() const {
    auto c = std::make_unique<BoxCollider>(center, size, isTrigger);
    c->setEnabled(enabled());
    return c;
  }
};

}  // namespace eng

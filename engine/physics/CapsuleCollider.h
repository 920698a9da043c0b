#pragma once
// A 3D capsule collider: a cylinder with hemispherical ends along one of the
// object's own axes. `height` is the whole length, end caps included (a
// height below twice the radius makes a sphere). The scale along the axis
// scales the height, the larger of the two other scales the radius.
#include "engine/physics/Collider.h"

namespace eng {

// The axis a capsule runs along.
enum class CapsuleDirection { X = 0, Y = 1, Z = 2 };

class CapsuleCollider : public Collider {
 public:
  CapsuleCollider() = default;
  CapsuleCollider(Vec3 center_, float radius_, float height_, CapsuleDirection direction_ = CapsuleDirection::Y,
                  bool isTrigger_ = false)
      : Collider(center_, isTrigger_), radius(radius_), height(height_), direction(direction_) {}

  // A new collider with the same settings, outside every physics world.
  std::unique_ptr<Component> clone() const override { return copy(); }
  void cloneOnto(SceneObject& owner) const override { attachCopyOf(owner, copy()); }

  float radius = 0.5f;
  float height = 2;
  CapsuleDirection direction = CapsuleDirection::Y;

  const char* kindName() const override { return "CapsuleCollider"; }
  std::string sizeFault(Vec3 scale) const override;
  // Radius and whole height after the object's scale.
  float scaledRadius(Vec3 scale) const;
  float scaledHeight(Vec3 scale) const;

 private:
  std::unique_ptr<CapsuleCollider> copy() const {
    auto c = std::make_unique<CapsuleCollider>(center, radius, height, direction, isTrigger);
    c->setEnabled(enabled());
    return c;
  }
};

}  // namespace eng

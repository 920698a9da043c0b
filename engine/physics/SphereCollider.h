#pragma once
// A 3D sphere collider: centre (offset from the object's position, in its
// own axes) and radius. Under a non-uniform scale the largest axis scales
// the radius.
#include "engine/physics/Collider.h"

namespace eng {

class SphereCollider : public Collider {
 public:
  SphereCollider() = default;
  SphereCollider(Vec3 center_, float radius_, bool isTrigger_ = false) : Collider(center_, isTrigger_), radius(radius_) {}

  // A new collider with the same settings, outside every physics world.
  std::unique_ptr<Component> clone() const override {
    auto c = std::make_unique<SphereCollider>(center, radius, isTrigger);
    c->setEnabled(enabled());
    return c;
  }

  float radius = 0.5f;

  const char* kindName() const override { return "SphereCollider"; }
  std::string sizeFault(Vec3 scale) const override;
};

}  // namespace eng

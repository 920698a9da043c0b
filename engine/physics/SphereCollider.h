#pragma once
// A 3D sphere collider: centre (offset from the object's position, in its
// own axes) and radius. A trigger reports overlaps instead of blocking.
// Plain data until a physics world reads it.
#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace eng {

class SphereCollider : public Component {
 public:
  SphereCollider() = default;
  SphereCollider(Vec3 center_, float radius_, bool isTrigger_ = false)
      : center(center_), radius(radius_), isTrigger(isTrigger_) {}

  Vec3 center{0, 0, 0};
  float radius = 0.5f;
  bool isTrigger = false;
};

}  // namespace eng

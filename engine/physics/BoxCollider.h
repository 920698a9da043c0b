#pragma once
// A 3D box collider: a box in the object's own axes, given by its centre
// (offset from the object's position) and its size. A trigger reports
// overlaps instead of blocking. Plain data until a physics world reads it.
#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace eng {

class BoxCollider : public Component {
 public:
  BoxCollider() = default;
  BoxCollider(Vec3 center_, Vec3 size_, bool isTrigger_ = false)
      : center(center_), size(size_), isTrigger(isTrigger_) {}

  Vec3 center{0, 0, 0};
  Vec3 size{1, 1, 1};
  bool isTrigger = false;
};

}  // namespace eng

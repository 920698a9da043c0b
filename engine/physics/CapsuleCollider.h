#pragma once
// A 3D capsule collider: a cylinder with hemispherical ends along one of the
// object's own axes. `height` is the whole length, end caps included (a
// height below twice the radius makes a sphere). Plain data until a physics
// world reads it.
#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace eng {

// The axis a capsule runs along.
enum class CapsuleDirection { X = 0, Y = 1, Z = 2 };

class CapsuleCollider : public Component {
 public:
  CapsuleCollider() = default;
  CapsuleCollider(Vec3 center_, float radius_, float height_, CapsuleDirection direction_ = CapsuleDirection::Y,
                  bool isTrigger_ = false)
      : center(center_), radius(radius_), height(height_), direction(direction_), isTrigger(isTrigger_) {}

  Vec3 center{0, 0, 0};
  float radius = 0.5f;
  float height = 2;
  CapsuleDirection direction = CapsuleDirection::Y;
  bool isTrigger = false;
};

}  // namespace eng

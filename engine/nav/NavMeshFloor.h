#pragma once
// Marks a box of its object as walkable ground for navigation-mesh builds,
// for floors that have no collider (the flat 2D layout draws its floors and
// gives only walls and obstacles 2D colliders). The box is given in the
// object's own axes, like a box collider's.
#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace eng {

class NavMeshFloor : public Component {
 public:
  NavMeshFloor() = default;
  NavMeshFloor(Vec3 center_, Vec3 size_) : center(center_), size(size_) {}

  Vec3 center{0, 0, 0};
  Vec3 size{1, 1, 1};

  std::unique_ptr<Component> clone() const override { return std::make_unique<NavMeshFloor>(center, size); }
};

}  // namespace eng

#pragma once
// A static triangle-mesh collider: triangles in the object's own axes (three
// indices into `vertices` per triangle). It serves as level geometry (floors,
// ramps, terrain): on an object with a rigid body it is refused with a log
// line, since a moving body needs a convex shape.
#include <cstdint>
#include <vector>

#include "engine/physics/Collider.h"

namespace eng {

class MeshCollider : public Collider {
 public:
  MeshCollider() = default;
  MeshCollider(std::vector<Vec3> vertices_, std::vector<std::uint32_t> triangles_, bool isTrigger_ = false)
      : Collider({0, 0, 0}, isTrigger_), vertices(std::move(vertices_)), triangles(std::move(triangles_)) {}

  // A new collider with the same settings, outside every physics world.
  std::unique_ptr<Component> clone() const override {
    auto c = std::make_unique<MeshCollider>(vertices, triangles, isTrigger);
    c->setEnabled(enabled());
    return c;
  }

  std::vector<Vec3> vertices;
  std::vector<std::uint32_t> triangles;

  const char* kindName() const override { return "MeshCollider"; }
  std::string sizeFault(Vec3 scale) const override;
};

}  // namespace eng

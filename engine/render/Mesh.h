#pragma once
// Triangle meshes: positions and normals with 32-bit indices. A mesh is
// immutable once made and shared through MeshHandle; renderers that share the
// same handle (and material) are drawn together.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vec.h"

namespace eng {

struct Vertex {
  Vec3 position;
  Vec3 normal;
};

// Axis-aligned box; empty() until a point is added.
struct Bounds {
  Vec3 min{1e30f, 1e30f, 1e30f};
  Vec3 max{-1e30f, -1e30f, -1e30f};
  bool empty() const { return min.x > max.x; }
  void add(Vec3 p);
  Vec3 center() const { return (min + max) * 0.5f; }
  Vec3 size() const { return empty() ? Vec3{} : max - min; }
};

class Mesh;
using MeshHandle = std::shared_ptr<const Mesh>;

class Mesh {
 public:
  // Throws std::invalid_argument when the index count is not a multiple of
  // three or an index points past the vertices.
  static MeshHandle create(std::string name, std::vector<Vertex> vertices, std::vector<std::uint32_t> indices);

  const std::string& name() const { return name_; }
  const std::vector<Vertex>& vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }
  std::size_t triangleCount() const { return indices_.size() / 3; }
  const Bounds& bounds() const { return bounds_; }

 private:
  Mesh() = default;
  std::string name_;
  std::vector<Vertex> vertices_;
  std::vector<std::uint32_t> indices_;
  Bounds bounds_;
};

}  // namespace eng

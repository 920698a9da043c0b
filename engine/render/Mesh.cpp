/*
 * Checks triangle data, then builds the immutable mesh and its bounding box.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <stdexcept>

namespace eng {

void Bounds::add(Vec3 p) {
  // The box starts inverted, so the first point, say (2, 0, 0), becomes both min and max.
  min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
  max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
}

MeshHandle Mesh::create(std::string name, std::vector<Vertex> vertices, std::vector<std::uint32_t> indices) {
  if (indices.size() % 3 != 0)
    throw std::invalid_argument("mesh '" + name + "': index count " + std::to_string(indices.size()) +
                                " is not a multiple of 3");
  for (std::uint32_t i : indices)
    if (i >= vertices.size())
      throw std::invalid_argument("mesh '" + name + "': index " + std::to_string(i) + " is past the " +
                                  std::to_string(vertices.size()) + " vertices");
  // The constructor is private, which rules out std::make_shared.
  std::shared_ptr<Mesh> m(new Mesh());
  m->name_ = std::move(name);
  // Must come before the move below, which empties vertices.
  for (const Vertex& v : vertices) m->bounds_.add(v.position);
  m->vertices_ = std::move(vertices);
  m->indices_ = std::move(indices);
  return m;
}

}  // namespace eng

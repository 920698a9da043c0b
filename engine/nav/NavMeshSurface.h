#pragma once
// A navigation-mesh surface: a box in its object's own axes (centre, size,
// both scaled by the object's scale) whose build operation rasterises the
// solid static colliders and the walkable floor markers inside it (floors,
// walls, pillars, obstacles) into a navigation mesh, with the agent's
// radius, height, step height and slope as settings. The mesh a ground
// surface built last is the one the engine's agents walk on
// (NavigationSystem). A plane surface maps a level laid out in the x-y
// plane (the flat 2D layout, its walls 2D box colliders) for path queries;
// agents do not walk it.
//
// A build that finds nothing walkable reports no mesh: it returns false,
// logs a line naming the object and the reason, and drops the surface's
// previous mesh, so agents stand still.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Vec.h"
#include "engine/nav/NavMesh.h"

namespace eng {

class NavMeshSurface : public Component {
 public:
  ~NavMeshSurface() override;

  NavBuildSettings settings;
  NavLayout layout = NavLayout::Ground;
  Vec3 center{0, 0, 0};
  Vec3 size{10, 10, 10};

  // True when a mesh came out of the colliders inside the bounds; otherwise
  // the reason is logged and, given `why`, written there too.
  bool buildNavMesh(std::string* why = nullptr);
  // Drops the mesh (agents on it stand).
  void removeData();
  bool hasMesh() const { return mesh_ != nullptr; }
  const std::shared_ptr<NavMesh>& navMesh() const { return mesh_; }
  // The box in world space (axis-aligned around the turned box).
  NavBounds worldBounds() const;
  // The box in the mesh's space.
  NavBounds navBounds() const;
  // A path over this surface's mesh, in world positions; false, and an
  // invalid path, without a mesh. The search box is the mesh's own unless
  // given (in the mesh's space: y is up).
  bool calculatePath(Vec3 from, Vec3 to, NavPath& path) const;
  bool calculatePath(Vec3 from, Vec3 to, Vec3 searchExtents, NavPath& path) const;
  // The nearest point of the mesh to a world position within the box.
  bool samplePosition(Vec3 point, Vec3 halfExtents, Vec3& out) const;
  // The mesh's surface in world positions, for drawing it.
  void meshTriangles(std::vector<Vec3>& vertices, std::vector<std::uint32_t>& indices) const;

  // A new surface with the same settings and no mesh.
  std::unique_ptr<Component> clone() const override;

 private:
  std::shared_ptr<NavMesh> mesh_;
};

}  // namespace eng

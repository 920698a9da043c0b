// A surface's mesh: built over Recast from the level's colliders and floor
// markers inside its bounds, handed to the navigation system, and the path
// and position queries on it.
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavigationSystem.h"

namespace eng {

// The bounds and the geometry are both in the mesh's space, so a plane layout is already turned
// before anything is rasterised.
bool NavMeshSurface::buildNavMesh(std::string* why) {
  const NavBounds bounds = navBounds();
  NavGeometry geometry;
  geometry.addLevelGeometry(sceneObject().engine(), layout, bounds, settings.agentHeight);
  std::string reason;
  mesh_ = NavMesh::build(geometry, bounds, settings, &reason);
  NavigationSystem& nav = NavigationSystem::in(sceneObject().engine());
  if (!mesh_) {
    logLine("Navigation mesh of '" + sceneObject().name() + "': no mesh, " + reason);
    // Moved out after the log line above has used it.
    if (why) *why = std::move(reason);
    // Ignored unless this surface owns the agents' mesh, so a failed build leaves agents on
    // another surface's mesh walking.
    nav.surfaceGone(this);
    return false;
  }
  // A plane surface may have handed over a ground mesh in an earlier build, before its layout
  // changed; surfaceGone takes that one back.
  if (layout == NavLayout::Ground)
    nav.setNavMesh(this, mesh_);
  else
    nav.surfaceGone(this);
  return true;
}

void NavMeshSurface::removeData() {
  // Returning here also keeps in() from adding a navigation system just to report nothing.
  if (!mesh_) return;
  mesh_.reset();
  NavigationSystem::in(sceneObject().engine()).surfaceGone(this);
}

bool NavMeshSurface::calculatePath(Vec3 from, Vec3 to, NavPath& path) const {
  // The empty box is never searched: without a mesh the overload returns first.
  return calculatePath(from, to, mesh_ ? mesh_->queryExtents() : Vec3{}, path);
}

bool NavMeshSurface::calculatePath(Vec3 from, Vec3 to, Vec3 searchExtents, NavPath& path) const {
  if (!mesh_) {
    path = {};
    return false;
  }
  const bool complete = mesh_->calculatePath(toNavSpace(layout, from), toNavSpace(layout, to), searchExtents, path);
  // Done for partial paths too, whose corners are just as much in mesh space.
  for (Vec3& c : path.corners) c = fromNavSpace(layout, c);
  return complete;
}

bool NavMeshSurface::samplePosition(Vec3 point, Vec3 halfExtents, Vec3& out) const {
  // `out` first holds the mesh-space point, then is converted in place.
  if (!mesh_ || !mesh_->samplePosition(toNavSpace(layout, point), halfExtents, out)) return false;
  out = fromNavSpace(layout, out);
  return true;
}

void NavMeshSurface::meshTriangles(std::vector<Vec3>& vertices, std::vector<std::uint32_t>& indices) const {
  vertices.clear();
  indices.clear();
  if (!mesh_) return;
  mesh_->triangles(vertices, indices);
  for (Vec3& v : vertices) v = fromNavSpace(layout, v);
}

}  // namespace eng

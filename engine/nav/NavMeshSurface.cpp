#include "engine/nav/NavMeshSurface.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/nav/NavigationSystem.h"

namespace eng {

NavMeshSurface::~NavMeshSurface() {
  if (!mesh_) return;
  if (NavigationSystem* nav = NavigationSystem::of(sceneObject().engine())) nav->surfaceGone(this);
}

std::unique_ptr<Component> NavMeshSurface::clone() const {
  auto c = std::make_unique<NavMeshSurface>();
  c->settings = settings;
  c->layout = layout;
  c->center = center;
  c->size = size;
  return c;
}

NavBounds NavMeshSurface::worldBounds() const {
  const Mat4 m = transform().localToWorld();
  NavBounds b{{1e30f, 1e30f, 1e30f}, {-1e30f, -1e30f, -1e30f}};
  for (int i = 0; i < 8; ++i) {
    const Vec3 corner = center + Vec3{(i & 1 ? 0.5f : -0.5f) * size.x, (i & 2 ? 0.5f : -0.5f) * size.y,
                                      (i & 4 ? 0.5f : -0.5f) * size.z};
    const Vec3 w = m.transformPoint(corner);
    b.min = {std::min(b.min.x, w.x), std::min(b.min.y, w.y), std::min(b.min.z, w.z)};
    b.max = {std::max(b.max.x, w.x), std::max(b.max.y, w.y), std::max(b.max.z, w.z)};
  }
  return b;
}

NavBounds NavMeshSurface::navBounds() const {
  const NavBounds w = worldBounds();
  if (layout == NavLayout::Ground) return w;
  const Vec3 a = toNavSpace(layout, w.min), b = toNavSpace(layout, w.max);
  return {{std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)},
          {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}};
}

bool NavMeshSurface::buildNavMesh(std::string* why) {
  const NavBounds bounds = navBounds();
  NavGeometry geometry;
  geometry.addLevelGeometry(sceneObject().engine(), layout, bounds, settings.agentHeight);
  std::string reason;
  mesh_ = NavMesh::build(geometry, bounds, settings, &reason);
  NavigationSystem& nav = NavigationSystem::in(sceneObject().engine());
  if (!mesh_) {
    logLine("Navigation mesh of '" + sceneObject().name() + "': no mesh, " + reason);
    if (why) *why = std::move(reason);
    nav.surfaceGone(this);
    return false;
  }
  if (layout == NavLayout::Ground)
    nav.setNavMesh(this, mesh_);
  else
    nav.surfaceGone(this);
  return true;
}

void NavMeshSurface::removeData() {
  if (!mesh_) return;
  mesh_.reset();
  NavigationSystem::in(sceneObject().engine()).surfaceGone(this);
}

bool NavMeshSurface::calculatePath(Vec3 from, Vec3 to, NavPath& path) const {
  return calculatePath(from, to, mesh_ ? mesh_->queryExtents() : Vec3{}, path);
}

bool NavMeshSurface::calculatePath(Vec3 from, Vec3 to, Vec3 searchExtents, NavPath& path) const {
  if (!mesh_) {
    path = {};
    return false;
  }
  const bool complete = mesh_->calculatePath(toNavSpace(layout, from), toNavSpace(layout, to), searchExtents, path);
  for (Vec3& c : path.corners) c = fromNavSpace(layout, c);
  return complete;
}

bool NavMeshSurface::samplePosition(Vec3 point, Vec3 halfExtents, Vec3& out) const {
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

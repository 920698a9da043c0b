// What a surface is without its mesh: its bounds, its copy for templates,
// and telling the navigation system when it goes with a mesh. Building the
// mesh and the queries on it are in NavMeshSurfaceMesh.cpp.
#include "engine/nav/NavMeshSurface.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavigationSystemBase.h"

namespace eng {

NavMeshSurface::~NavMeshSurface() {
  if (!mesh_) return;
  if (NavigationSystemBase* nav = NavigationSystemBase::of(sceneObject().engine())) nav->surfaceGone(this);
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

}  // namespace eng

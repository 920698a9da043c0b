#include "scenes/LevelNavigation.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSurface.h"
#include "generation/LevelManager.h"

namespace {

// The surface template placed at the middle of a level of xSize by ySize
// cells and scaled to cover it; nullptr when the template is missing.
eng::SceneObject* placeSurface(bool is2D, float xSize, float ySize, float tileSizeX, float tileSizeY) {
  const char* name = is2D ? "NavMesh2D" : "NavMesh";
  const float cx = xSize * 0.5f * tileSizeX;
  const float cy = ySize * 0.5f * tileSizeY;
  // 2D levels run down the y axis from the first row.
  const eng::Vec3 at = is2D ? eng::Vec3{cx, -cy, 0} : eng::Vec3{cx, 0, cy};
  eng::SceneObject* o = eng::templates().instantiate(name, at, eng::Quat{});
  if (!o) return nullptr;
  o->transform().setLocalScale(is2D ? eng::Vec3{xSize, ySize, 1} : eng::Vec3{xSize, 1, ySize});
  return o;
}

}  // namespace

eng::NavMeshSurface* placeLevelNavMesh(LevelManager& lm) {
  eng::SceneObject* o = placeSurface(lm.is2D, static_cast<float>(lm.xSize), static_cast<float>(lm.ySize),
                                     lm.tileSizeX, lm.tileSizeY);
  if (!o) return nullptr;
  o->transform().setParent(&lm.transform(), true);
  eng::NavMeshSurface* surface = o->getComponentInChildren<eng::NavMeshSurface>();
  if (!surface) eng::logLine("Template '" + o->name() + "' holds no navigation surface");
  return surface;
}

eng::NavMeshSurface* buildLevelNavMesh(LevelManager& lm) {
  eng::NavMeshSurface* surface = placeLevelNavMesh(lm);
  return surface && surface->buildNavMesh() ? surface : nullptr;
}

long long navMeshTiles(const eng::NavMeshSurface& surface) {
  const eng::NavBounds b = surface.navBounds();
  return eng::NavMesh::tilesFor(b.max - b.min, surface.settings);
}

long long levelNavMeshTiles(bool is2D, double xSize, double ySize, float tileSizeX, float tileSizeY) {
  // A surface of one cell, in an engine of its own so that nothing of the
  // caller's scene is touched; the box grows with the scale along both axes.
  eng::Engine scratch;
  eng::SceneObject* o = placeSurface(is2D, 1, 1, tileSizeX, tileSizeY);
  const eng::NavMeshSurface* surface = o ? o->getComponentInChildren<eng::NavMeshSurface>() : nullptr;
  if (!surface) return -1;
  const eng::NavBounds cell = surface->navBounds();
  const eng::Vec3 perCell = cell.max - cell.min;
  const eng::Vec3 level{static_cast<float>(perCell.x * xSize), perCell.y, static_cast<float>(perCell.z * ySize)};
  return eng::NavMesh::tilesFor(level, surface->settings);
}

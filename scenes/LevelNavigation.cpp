#include "scenes/LevelNavigation.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/nav/NavMeshSurface.h"
#include "generation/LevelManager.h"

eng::NavMeshSurface* buildLevelNavMesh(LevelManager& lm) {
  const char* name = lm.is2D ? "NavMesh2D" : "NavMesh";
  const float cx = static_cast<float>(lm.xSize) * 0.5f * lm.tileSizeX;
  const float cy = static_cast<float>(lm.ySize) * 0.5f * lm.tileSizeY;
  // 2D levels run down the y axis from the first row.
  const eng::Vec3 at = lm.is2D ? eng::Vec3{cx, -cy, 0} : eng::Vec3{cx, 0, cy};
  eng::SceneObject* o = eng::templates().instantiate(name, at, eng::Quat{});
  if (!o) return nullptr;
  const float sx = static_cast<float>(lm.xSize), sy = static_cast<float>(lm.ySize);
  o->transform().setLocalScale(lm.is2D ? eng::Vec3{sx, sy, 1} : eng::Vec3{sx, 1, sy});
  o->transform().setParent(&lm.transform(), true);
  eng::NavMeshSurface* surface = o->getComponentInChildren<eng::NavMeshSurface>();
  if (!surface) {
    eng::logLine(std::string("Template '") + name + "' holds no navigation surface");
    return nullptr;
  }
  return surface->buildNavMesh() ? surface : nullptr;
}

/*
 * Finds the player's start by trying the tagged object first and the layout grid second, and logs
 * a line whenever the tag is missing.
 */
#include "scenes/LevelEntrance.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "generation/LevelManager.h"

bool levelStartPosition(const LevelManager& manager, eng::Vec3& out) {
  if (eng::SceneObject* respawn = eng::findWithTag("Respawn")) {
    out = respawn->transform().position();
    return true;
  }
  const Grid<TileType>& grid = manager.levelGrid;
  // Columns are the outer loop, so of several entrance cells the one with the lowest x wins, then
  // the lowest y.
  for (int x = 0; x < grid.xSize(); ++x)
    for (int y = 0; y < grid.ySize(); ++y) {
      if (grid(x, y) != TileType::Entrance) continue;
      const float fx = manager.tileSizeX * static_cast<float>(x), fy = manager.tileSizeY * static_cast<float>(y);
      // With tiles of size 2, cell (3, 2) lies at (6, -4, 0) in 2D and at (6, 0, 4) in 3D.
      out = manager.is2D ? eng::Vec3{fx, -fy, 0} : eng::Vec3{fx, 0, fy};
      eng::logLine("The level has no object tagged Respawn; the player starts on the entrance cell (" +
                   std::to_string(x) + ", " + std::to_string(y) + ")");
      return true;
    }
  eng::logLine("The level has no object tagged Respawn and no entrance cell; the player stays where it is");
  return false;
}

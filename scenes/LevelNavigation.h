#pragma once
// The navigation mesh of a generated level: the surface template ("NavMesh",
// or "NavMesh2D" for a level laid out in 2D) placed at the level's middle,
// scaled by its size in cells so that it covers every floor, made a child of
// the level manager (it goes with the level), and built.
#include <string>

class LevelManager;

namespace eng {
class NavMeshSurface;
}

// The built surface, or nullptr when the template is missing or the build
// found nothing walkable (logged by the surface).
eng::NavMeshSurface* buildLevelNavMesh(LevelManager& lm);
// The surface placed as above but not built; nullptr (logged) when the
// template is missing or holds no surface.
eng::NavMeshSurface* placeLevelNavMesh(LevelManager& lm);
// The tiles a placed surface's mesh is cut into.
long long navMeshTiles(const eng::NavMeshSurface& surface);

// The tiles the navigation mesh of a level of xSize by ySize cells (of
// tileSize world units) is cut into, read from the surface template without
// building anything; -1 when the template is missing. A level whose count
// passes eng::NavMesh::kMaxTiles gets no mesh.
long long levelNavMeshTiles(bool is2D, double xSize, double ySize, float tileSizeX, float tileSizeY);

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

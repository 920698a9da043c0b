#pragma once
// The corner pillars the drawing pass puts around an empty cell: the same
// spawns, in the same order, as its six calls (outer corners of main rooms,
// standard rooms and hallways, then their inner corners), reading the cells
// around the corners once.
#include "engine/math/Vec.h"

class LevelManager;

namespace dressing {

void spawnEmptyCellCornerPillars(LevelManager& lm, int x, int y, eng::Vec3 tilePosition);

}  // namespace dressing

#pragma once
// Outer walls of a floor cell on given sides: what
// LevelManager::SpawnExternalWalls does once it has found the sides whose
// neighbour is Empty, for a caller that knows them already (the drawing
// pass, from the level's floor bits).
#include <cstdint>

#include "engine/math/Vec.h"
#include "generation/TileType.h"

class LevelManager;

namespace dressing {

// Bit i of emptySides: the neighbour on side kSides[i] lies inside the grid
// and is Empty.
void spawnOuterWalls(LevelManager& lm, TileTag wallTag, std::int32_t gridX, std::int32_t gridY, eng::Vec3 tilePosition,
                     eng::Vec3 tileRotation, unsigned emptySides);

}  // namespace dressing

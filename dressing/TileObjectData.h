#pragma once
// The data of the stamp a spawned object may carry: the grid cell it was
// spawned for and the room of that cell. The stamp component holds one.
#include <cstdint>

#include "generation/Coord.h"

struct TileObjectData {
  Coord tileCoord;               // the cell the object was spawned for
  std::int32_t roomIndex = -1;   // room grid value of that cell; -1: no room

  bool operator==(const TileObjectData&) const = default;
};

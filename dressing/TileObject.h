#pragma once
// The stamp a spawned theme object may carry: the grid cell it was spawned
// for and the room grid value of that cell (-1 outside every area). It has
// no behaviour of its own.
#include "dressing/TileObjectData.h"
#include "engine/core/Component.h"

class TileObject : public eng::Component, public TileObjectData {
 public:
  TileObject() = default;
  TileObject(Coord cell, std::int32_t room) : TileObjectData{cell, room} {}
};

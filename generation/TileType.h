#pragma once
// Cell kinds of the level grids and the tags of a theme's tile lists. The
// numeric values are fixed: grids store them as 32-bit integers, and a
// TileTag value is the index of the theme node listing that tag's objects.
#include <cstdint>

enum class TileType : std::int32_t {
  Empty = 0,
  MainRoom = 1,
  MainRoom_Center = 2,
  StandardRoom = 3,
  StandardRoom_Center = 4,
  Hallway = 5,
  Wall = 6,
  Wall_Internal = 7,
  Entrance = 8,
  Exit = 9,
  PermanentObstacle = 10,
  TemporaryObstacle = 11,
  Door = 12,
  HallwayDoor = 13,
  CustomType = 14,
  NUM_STATS = 15,
};

enum class TileTag : std::int32_t {
  MainRoom_Floor = 0,
  StandardRoom_Floor = 1,
  Hallway_Floor = 2,
  MainRoom_Wall = 3,
  StandardRoom_Wall = 4,
  Hallway_Wall = 5,
  Permanent_Obstacles = 6,
  Temporary_Obstacles = 7,
  Entrance = 8,
  Exit = 9,
  MainRoom_CPillar = 10,
  MainRoom_CPillar_Internal = 11,
  StandardRoom_CPillar = 12,
  StandardRoom_CPillar_Internal = 13,
  Hallway_CPillar = 14,
  MainRoom_Pillar = 15,
  StandardRoom_Pillar = 16,
  Hallway_Pillar = 17,
  StandardRoom_Door = 18,
  MainRoom_Door = 19,
  MainRoom_Center = 20,
  StandardRoom_Center = 21,
  MainRoom_Wall_Internal = 22,
  StandardRoom_Wall_Internal = 23,
  MainRoom_Pillar_Internal = 24,
  StandardRoom_Pillar_Internal = 25,
  NUM_STATS = 26,
};

// Names as the game spells them, indexed by value; used by data files and output.
const char* tileTypeName(TileType t);
const char* tileTagName(TileTag t);
// Parses a tag name; returns false for an unknown name.
bool tileTagFromName(const char* name, TileTag& out);

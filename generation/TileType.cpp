/*
 * Converts tile kinds and tags to names, and tag names back to values, through two tables in which
 * a string's position is its enum value.
 */
#include "generation/TileType.h"

#include <cstring>
#include <iterator>

namespace {
constexpr int kTypeCount = static_cast<int>(TileType::NUM_STATS);
constexpr int kTagCount = static_cast<int>(TileTag::NUM_STATS);

// Must follow the order of TileType: the size check below catches a missing name, but two swapped
// ones still compile.
const char* const kTypeNames[] = {
    "Empty", "MainRoom", "MainRoom_Center", "StandardRoom", "StandardRoom_Center",
    "Hallway", "Wall", "Wall_Internal", "Entrance", "Exit", "PermanentObstacle",
    "TemporaryObstacle", "Door", "HallwayDoor", "CustomType", "NUM_STATS"};
const char* const kTagNames[] = {
    "MainRoom_Floor", "StandardRoom_Floor", "Hallway_Floor", "MainRoom_Wall",
    "StandardRoom_Wall", "Hallway_Wall", "Permanent_Obstacles", "Temporary_Obstacles",
    "Entrance", "Exit", "MainRoom_CPillar", "MainRoom_CPillar_Internal",
    "StandardRoom_CPillar", "StandardRoom_CPillar_Internal", "Hallway_CPillar",
    "MainRoom_Pillar", "StandardRoom_Pillar", "Hallway_Pillar", "StandardRoom_Door",
    "MainRoom_Door", "MainRoom_Center", "StandardRoom_Center", "MainRoom_Wall_Internal",
    "StandardRoom_Wall_Internal", "MainRoom_Pillar_Internal", "StandardRoom_Pillar_Internal",
    "NUM_STATS"};
// One name per value, NUM_STATS included.
static_assert(std::size(kTypeNames) == kTypeCount + 1, "a name for every TileType");
static_assert(std::size(kTagNames) == kTagCount + 1, "a name for every TileTag");
}  // namespace

// The upper bound is inclusive, so 15 gives "NUM_STATS", while -1 or 16 gives "?" instead of
// reading outside the table.
const char* tileTypeName(TileType t) {
  auto i = static_cast<int>(t);
  return (i >= 0 && i <= kTypeCount) ? kTypeNames[i] : "?";
}

const char* tileTagName(TileTag t) {
  auto i = static_cast<int>(t);
  return (i >= 0 && i <= kTagCount) ? kTagNames[i] : "?";
}

// Exact, case-sensitive search: "Hallway_Wall" gives 5. It stops before kTagCount, so "NUM_STATS"
// is refused although tileTagName can return it. `name` must not be null.
bool tileTagFromName(const char* name, TileTag& out) {
  for (int i = 0; i < kTagCount; ++i) {
    if (std::strcmp(kTagNames[i], name) == 0) {
      out = static_cast<TileTag>(i);
      return true;
    }
  }
  // `out` keeps its old value here.
  return false;
}

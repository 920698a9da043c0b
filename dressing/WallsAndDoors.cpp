// Outer walls around floor cells, and doors and internal walls between
// neighbouring areas. Both visit the four sides of a cell in one order and
// give each side its facing angle; both mark the cells they close in the
// add-on grid, which the pillar rules, the obstacle step and the pattern
// matcher read later.
#include <bit>
#include <cstdlib>

#include "dressing/OuterWalls.h"

#include "dressing/GridReach.h"
#include "dressing/SidePlacement.h"
#include "dressing/TilePlacement.h"
#include "generation/LevelBuilder_01.h"
#include "engine/core/SceneObject.h"
#include "generation/LevelManager.h"

namespace {

// The layout builder as a LevelBuilder_01, or null: the designer-set one,
// else the one on the level manager's own object.
LevelBuilder_01* roomBuilder(LevelManager& lm) {
  LBuilder* b = lm.levelBuilder ? lm.levelBuilder.get() : lm.sceneObject().getComponent<LBuilder>();
  return dynamic_cast<LevelBuilder_01*>(b);
}

// Whether the room cell (x, y) beyond this side has had its own doors and
// internal walls placed already. The drawing pass dresses cells x outer and
// y inner, so a room cell towards x - 1 or y - 1 has; the entrance and the
// exit cell are never dressed.
bool sideDressedAlready(const LevelManager& lm, int x, int y, const dressing::Side& side) {
  if (side.dx > 0 || side.dy > 0) return false;
  switch (lm.levelGrid(x, y)) {
    case TileType::MainRoom:
    case TileType::MainRoom_Center:
    case TileType::StandardRoom:
    case TileType::StandardRoom_Center: return true;
    default: return false;
  }
}

// Whether the room has a door at the cell facing (dx, dy).
bool hasDoor(const Room& room, Coord cell, int dx, int dy) {
  for (std::size_t k = 0; k < room.doorCoords.size(); ++k)
    if (room.doorCoords[k] == cell && room.doorOrientation[k] == eng::Vec2(static_cast<float>(dx), static_cast<float>(dy)))
      return true;
  return false;
}

// The door rules of a room at one of its cells, towards the area `other`
// beyond the side.
bool doorAllowed(const Room& room, int other, bool towardsHallway, Coord cell, const dressing::Side& side) {
  bool door = true;
  for (std::size_t k = 0; k < room.connectedRooms.size(); ++k) {
    const eng::Vec2 o = room.doorOrientation[k];
    const float facing = o.x * static_cast<float>(side.dx) + o.y * static_cast<float>(side.dy);
    const Coord c = room.doorCoords[k];
    if (room.connectedRooms[k] == other) {
      // Already a door to that area that does not face exactly the other way.
      if (facing > -1.0f) door = false;
    } else if (!towardsHallway && std::abs(cell.x - c.x) + std::abs(cell.y - c.y) == 1 && facing == 1.0f) {
      // A door to another area right beside this cell, facing the same way.
      // A hallway is never turned away by it: a hallway that meets a room
      // opens into it.
      door = false;
    }
  }
  return door;
}

}  // namespace

void dressing::spawnOuterWalls(LevelManager& lm, TileTag wallTag, std::int32_t gridX, std::int32_t gridY,
                               eng::Vec3 tilePosition, eng::Vec3 tileRotation, unsigned emptySides) {
  for (unsigned left = emptySides & 15u; left; left &= left - 1) {
    const auto i = static_cast<std::size_t>(std::countr_zero(left));
    const dressing::Side& side = dressing::kSides[i];
    const int nx = gridX + side.dx, ny = gridY + side.dy;
    const dressing::Placement at = dressing::sidePlacement(lm, tilePosition, tileRotation, i);
    // The wall is spawned for the empty cell it closes off.
    lm.SpawnTile(static_cast<std::int32_t>(wallTag), at.position, at.rotation, nullptr, nx, ny);
    lm.levelAddonGrid(nx, ny) = TileType::Wall;
  }
}

void LevelManager::SpawnExternalWalls(TileTag wallTag, std::int32_t gridX, std::int32_t gridY, eng::Vec3 tilePosition,
                                      eng::Vec3 tileRotation) {
  const bool all = dressing::neighboursInside(levelGrid, gridX, gridY);
  unsigned emptySides = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    const dressing::Side& side = dressing::kSides[i];
    const int nx = gridX + side.dx, ny = gridY + side.dy;
    if ((all || levelGrid.inside(nx, ny)) && levelGrid(nx, ny) == TileType::Empty) emptySides |= 1u << i;
  }
  dressing::spawnOuterWalls(*this, wallTag, gridX, gridY, tilePosition, tileRotation, emptySides);
}

void LevelManager::SpawnDoorsAndInternalWalls(TileTag doorTag, TileTag wallTag, std::int32_t gridX,
                                              std::int32_t gridY, eng::Vec3 tilePosition, eng::Vec3 tileRotation) {
  if (!roomGrid.inside(gridX, gridY)) return;
  const int own = roomGrid(gridX, gridY);
  LevelBuilder_01* builder = nullptr;
  bool builderTaken = false;
  const bool all = dressing::neighboursInside(roomGrid, gridX, gridY);
  for (std::size_t i = 0; i < 4; ++i) {
    const dressing::Side& side = dressing::kSides[i];
    const int nx = gridX + side.dx, ny = gridY + side.dy;
    if (!(all || roomGrid.inside(nx, ny))) continue;
    const int other = roomGrid(nx, ny);
    if (other < 0 || other == own) continue;
    if (!builderTaken) {
      builder = roomBuilder(*this);
      builderTaken = true;
    }
    if (!builder) return;
    // A cell whose room grid value names no room record has no door lists
    // to consult or extend; it gets neither door nor internal wall.
    if (own < 0 || static_cast<std::size_t>(own) >= builder->roomList.size()) return;

    // A side between two rooms is decided once, by the room dressed first:
    // the other room follows it, so that a door is open from both sides and
    // no wall stands behind it.
    const bool door = static_cast<std::size_t>(other) < builder->roomList.size() &&
                              sideDressedAlready(*this, nx, ny, side)
                          ? hasDoor(builder->roomList[static_cast<std::size_t>(other)], Coord(nx, ny), -side.dx, -side.dy)
                          : doorAllowed(builder->roomList[static_cast<std::size_t>(own)], other,
                                        levelGrid(nx, ny) == TileType::Hallway, Coord(gridX, gridY), side);

    const dressing::Placement at = dressing::sidePlacement(*this, tilePosition, tileRotation, i);
    if (door) {
      SpawnTile(static_cast<std::int32_t>(doorTag), at.position, at.rotation, nullptr, gridX, gridY);
      levelAddonGrid(gridX, gridY) = TileType::Door;
      levelAddonGrid(nx, ny) = TileType::HallwayDoor;
      Room& room = builder->roomList[static_cast<std::size_t>(own)];
      room.connectedRooms.push_back(other);
      room.doorCoords.push_back(Coord(gridX, gridY));
      room.doorOrientation.push_back(eng::Vec2(static_cast<float>(side.dx), static_cast<float>(side.dy)));
    } else {
      SpawnTile(static_cast<std::int32_t>(wallTag), at.position, at.rotation, nullptr, gridX, gridY);
      if (levelAddonGrid(gridX, gridY) != TileType::Door) levelAddonGrid(gridX, gridY) = TileType::Wall_Internal;
    }
  }
}

#include "generation/LevelBuilder_01.h"

#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "generation/LevelManager.h"

LevelManager& LevelBuilder_01::manager() {
  if (!levelManager) levelManager = sceneObject().getComponent<LevelManager>();
  return *levelManager;
}

void LevelBuilder_01::BuildLevelLayout() {
  manager();
  ClearLevel();
  failure_ = nullptr;
  CreateRoomColliderObjects();
  MoveRoomCollidersApart();
  FindMainRooms();
  // Fewer than three main rooms, or main rooms all at one midpoint, cannot be
  // triangulated: the attempt fails and the driver retries with a new seed.
  bool distinct = false;
  for (std::size_t i = 1; i < mainRoomIDs.size() && !distinct; ++i)
    distinct = !(roomAt(mainRoomIDs[i]).GetMidPoint() == roomAt(mainRoomIDs[0]).GetMidPoint());
  if (mainRoomIDs.size() < 3 || !distinct) {
    fail("fewer than three distinct main rooms");
    return;
  }
  CreateDelauneyTriangulation();
  CreateExtendedMinimumSpanningTree();
  CreateHallwaysAndConnectRooms();
  entranceRoomIndex = randomMainRoom();
  if (connectedRooms.empty()) {
    fail("no room is reached by a hallway");
    return;
  }
  --levelMinX;
  --levelMaxX;
  --levelMinY;
  --levelMaxY;
}

namespace {
// Sizes are computed wide so that far-flung bounds cannot overflow; a level
// larger than this per side is refused as a failed attempt.
constexpr std::int64_t kMaxGridSide = 1 << 15;
}  // namespace

int LevelBuilder_01::GetLevelXSize() {
  if (failure_) return -1;
  std::int64_t s = static_cast<std::int64_t>(levelMaxX) + 2 - levelMinX;
  if (s < 0 || s > kMaxGridSide) {
    fail("level too large");
    return -1;
  }
  return static_cast<int>(s);
}

int LevelBuilder_01::GetLevelYSize() {
  if (failure_) return -1;
  std::int64_t s = static_cast<std::int64_t>(levelMaxY) + 2 - levelMinY;
  if (s < 0 || s > kMaxGridSide) {
    fail("level too large");
    return -1;
  }
  return static_cast<int>(s);
}

int LevelBuilder_01::randomMainRoom() {
  return mainRoomIDs[static_cast<std::size_t>(eng::random().range(0, static_cast<int>(mainRoomIDs.size())))];
}

void LevelBuilder_01::ClearLevel() {
  LBuilder::ClearLevel();
  ResetVariables();
  roomList.clear();  // the records kept for the drawing pass go with the level
}

void LevelBuilder_01::ResetVariables() {
  // The room records stay: the drawing pass reads and extends their door
  // lists through the room grid. ClearLevel empties them with the level.
  hallwayList.clear();
  roomColliders.clear();
  roomPositions.clear();
  mainRoomIDs.clear();
  edges.clear();
  minimumSpanningTree.clear();
  hallwayColliders.clear();
  connectedRooms.clear();
}

void LevelBuilder_01::DestroyRoomColliderObjects() {
  for (int i = static_cast<int>(roomColliders.size()) - 1; i >= 0; --i)
    eng::destroy(&roomColliders[static_cast<std::size_t>(i)]->sceneObject());
  roomColliders.clear();
}

void LevelBuilder_01::DestroyHallwayColliders() {
  for (int i = static_cast<int>(hallwayColliders.size()) - 1; i >= 0; --i)
    eng::destroy(&hallwayColliders[static_cast<std::size_t>(i)]->sceneObject());
  hallwayColliders.clear();
}

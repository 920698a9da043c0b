// Writing the layout into the level manager's grids.
#include <algorithm>
#include <cmath>

#include "engine/math/Rounding.h"
#include "generation/CellRuns.h"
#include "generation/LevelBuilder_01.h"
#include "generation/LevelManager.h"

// Turns a room's world position into the grid cell of its centre, so levelMinX and levelMinY must
// already be final. Position 4, minimum 3 and width 5 give 4 - 3 + 2 = 3.
Coord LevelBuilder_01::roomCentre(const Room& r) const {
  return {r.position.x - levelMinX + eng::floorToInt(static_cast<float>(r.width) * 0.5f),
          r.position.y - levelMinY + eng::floorToInt(static_cast<float>(r.breadth) * 0.5f)};
}

void LevelBuilder_01::MarkLevelLayout() {
  LevelManager& lm = manager();
  MarkRooms();
  MarkHallways();

  const Coord entrance = roomCentre(roomAt(entranceRoomIndex));
  if (lm.levelGrid.inside(entrance.x, entrance.y)) {
    lm.levelGrid(entrance.x, entrance.y) = TileType::Entrance;
    entranceCoord = entrance;
  } else {
    // The search must not start outside the grid: a failed attempt.
    fail("the entrance room's centre lies outside the grid");
  }

  // The exit search starts by filling its grids; they are filled here only
  // when it does not run.
  if (failure_) {
    resetSearchGrids();
  } else {
    foundExit = FindExitTile();
    if (foundExit)
      lm.levelGrid(exitCoord.x, exitCoord.y) = TileType::Exit;
    else
      fail("no other room is reachable from the entrance");  // nothing is written outside the grid
  }
  if (!failure_) CalculateAndMarkObstacles();

  // The lists move to what the last layout leaves for tools (ResetVariables
  // empties them next, so nothing needs a copy); the old ones come back
  // empty with their storage for the next level.
  lastHallways_.swap(hallwayList);
  lastConnectedRooms_.swap(connectedRooms);
  lastMainRoomIDs_.swap(mainRoomIDs);
  DestroyRoomColliderObjects();
  DestroyHallwayColliders();
  ResetVariables();
}

void LevelBuilder_01::MarkRooms() {
  LevelManager& lm = manager();
  // A flag per room, read without a search whose length varies from room to room.
  std::vector<char>& isMain = markBuffers_.isMain;
  isMain.assign(roomList.size(), 0);
  for (int r : mainRoomIDs) isMain[static_cast<std::size_t>(r)] = 1;
  for (int r : connectedRooms) {
    const Room& room = roomAt(r);
    const bool main = isMain[static_cast<std::size_t>(r)] != 0;
    const int gx0 = room.position.x - levelMinX;
    const int gy0 = room.position.y - levelMinY;
    const Coord c = roomCentre(room);
    const TileType inner = main ? TileType::MainRoom : TileType::StandardRoom;
    const TileType centre = main ? TileType::MainRoom_Center : TileType::StandardRoom_Center;
    if (room.width <= 0 || room.breadth <= 0) continue;
    // Column by column, then the centre: the later room owns shared cells,
    // in the room grid too. The columns are reached by a stride from the
    // room's first cell: through the grids, every store into an int cell
    // made the grid's sizes and storage be read again.
    const std::ptrdiff_t kindStride = lm.levelGrid.ySize(), ownerStride = lm.roomGrid.ySize();
    TileType* kinds = &lm.levelGrid(gx0, gy0);
    int* owners = &lm.roomGrid(gx0, gy0);
    for (int column = 0; column < room.width; ++column, kinds += kindStride, owners += ownerStride) {
      generation::fillRun(kinds, room.breadth, inner);
      generation::fillRun(owners, room.breadth, r);
    }
    lm.levelGrid(c.x, c.y) = centre;
  }
}

void LevelBuilder_01::MarkHallways() {
  LevelManager& lm = manager();
  const int firstHallwayIndex = static_cast<int>(roomList.size());
  // The segments' rectangles, which their marker objects (if any) copy.
  for (std::size_t s = 0; s < hallwayList.size(); ++s) {
    const Room& segment = hallwayList[s];
    const int gx0 = segment.position.x - levelMinX;
    const int gy0 = segment.position.y - levelMinY;
    const int w = segment.width;
    const int h = segment.breadth;
    const int area = firstHallwayIndex + static_cast<int>(s);
    // Only an empty cell becomes hallway. Each segment is an area of its
    // own, numbered after the rooms; a cell belongs to the first segment
    // that marked it. A segment is one cell wide or one cell high: a column
    // run, or runs of one cell along a row.
    if (h <= 0 || w <= 0) continue;
    const std::ptrdiff_t kindStride = lm.levelGrid.ySize(), ownerStride = lm.roomGrid.ySize();
    TileType* kinds = &lm.levelGrid(gx0, gy0);
    int* owners = &lm.roomGrid(gx0, gy0);
    for (int column = 0; column < w; ++column, kinds += kindStride, owners += ownerStride)
      generation::markEmptyRun(kinds, owners, h, TileType::Hallway, area);
  }
}

#pragma once
// The room-and-hallway layout builder. Stages, in the order BuildLevelLayout
// runs them: scatter rooms in a disc and push them apart, choose the largest
// as main rooms (RoomScatter.cpp); join them by a Delaunay triangulation, a
// spanning tree and extra loop edges (RoomGraph.cpp); cut hallways and collect
// the rooms they cross (Hallways.cpp). Marking writes the grids
// (LayoutMarking.cpp), finds the exit (ExitSearch.cpp) and places the
// obstacles (EntranceExitObstacles.cpp).
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/geometry/Delaunay.h"
#include "engine/math/Vec.h"
#include "generation/ColumnFlood.h"
#include "generation/Coord.h"
#include "generation/CyclicQueue.h"
#include "generation/EdgeNode.h"
#include "generation/Grid.h"
#include "generation/LBuilder.h"
#include "generation/Room.h"
#include "generation/RoomSides.h"

class LevelManager;
class RoomIndex;

namespace eng {
class BoxCollider2D;
}

class LevelBuilder_01 : public LBuilder {
 public:
  bool foundExit = false;
  float meanWidth = 0;
  float meanBreadth = 0;
  int entranceRoomIndex = 0;
  Coord entranceCoord{0, 0};
  Coord exitCoord{-1, -1};
  int levelMinX = 0, levelMaxX = 0, levelMinY = 0, levelMaxY = 0;
  std::vector<Room> roomList;
  std::vector<eng::BoxCollider2D*> roomColliders;
  std::vector<eng::Vec3> roomPositions;
  std::vector<int> mainRoomIDs;
  std::vector<EdgeNode> edges;
  std::vector<EdgeNode> minimumSpanningTree;
  std::vector<eng::BoxCollider2D*> hallwayColliders;
  std::vector<Room> hallwayList;
  std::vector<int> connectedRooms;
  CyclicQueue<Coord> shuffledTileCoords;
  Grid<bool> mapFlags;
  Grid<int> dijkstraDistances;
  Grid<bool> dijkstraVisitedTiles;
  std::vector<Coord> tilesToVisit;
  LevelManager* levelManager = nullptr;
  static constexpr int DMAX = 100000;
  // Passes after which separation stops, whether rooms still overlap or not.
  static constexpr int kSeparationPassLimit = 5000;
  // Passes of the main-room search, the threshold shrinking with each.
  static constexpr int kMainRoomPasses = 10;
  // Seeds of the private shuffle of a room's cells lie in [0, kShuffleSeedBound).
  static constexpr int kShuffleSeedBound = 10000;

  // The room with this id (its position in roomList).
  Room& roomAt(int id) { return roomList[static_cast<std::size_t>(id)]; }
  const Room& roomAt(int id) const { return roomList[static_cast<std::size_t>(id)]; }

  // Separation finds overlapping rooms through a spatial index; the plain
  // all-pairs loop stays available for comparison. Both give the same result.
  bool useSpatialIndex = true;

  // Off, the layout creates no room or hallway marker objects: roomList and
  // hallwayList carry the same rectangles, and every stage reads those, so
  // the draws, the grids and every result are the same. For runs in which
  // nothing looks at the scene during an attempt (a level only listed);
  // roomColliders and hallwayColliders then stay empty.
  bool markerObjects = true;

  // Off, the exit search only decides which rooms the entrance reaches, by a
  // flood that stops as soon as the exit is known: the same exit, but
  // dijkstraDistances and dijkstraVisitedTiles are left empty (0 x 0), so
  // that nothing reads distances of an earlier level by mistake. For runs
  // in which nothing reads them (a level only listed).
  bool exitDistances = true;

  LevelBuilder_01();
  ~LevelBuilder_01() override;

  // ---- LBuilder
  void BuildLevelLayout() override;
  void MarkLevelLayout() override;
  int GetLevelXSize() override;
  int GetLevelYSize() override;
  void ClearLevel() override;

  // ---- stages
  void CreateRoomColliderObjects();
  void MoveRoomCollidersApart();
  void FindMainRooms();
  // Threshold factor of each pass of the main-room search (passes 1 to 10).
  static float MainRoomFactor(int pass);
  void CreateDelauneyTriangulation();
  void SortEdges();
  void CreateExtendedMinimumSpanningTree();
  // The tree on sorted lists, for edge lists too large for bit sets.
  void growTreeOnLists();
  // Adds the share of loop candidates asked for to the tree, drawn at random.
  void addLoopEdges();
  void CreateHallwaysAndConnectRooms();
  // The segment's marker collider, or nullptr when markerObjects is off.
  eng::BoxCollider2D* CreateHallways(float aX, float aY, float bX, float bY);
  void MarkRooms();
  void MarkHallways();
  bool FindExitTile();
  // The exit search's distances on grids whose columns fit in a word.
  void searchByColumns();
  void CalculateAndMarkObstacles();
  // Takes away the obstacles that cut part of room r's floor (the cells the
  // room grid gives it) off from the rest, as few as join the parts again.
  // Run for every room at the end of CalculateAndMarkObstacles.
  void openCutOffFloor(int r);
  Grid<bool> FindObstaclePositions(int roomSizeX, int roomSizeY, const std::vector<Coord>& protectedTiles);
  // FindObstaclePositions into a map kept between rooms.
  void placeObstacles(int roomSizeX, int roomSizeY, const std::vector<Coord>& protectedTiles, Grid<bool>& map);
  Coord GetRandomCoord();
  bool MapIsFullyAccessible(const Grid<bool>& obstacleMap, int currentObstacleCount, Coord mapCenter,
                            int levelSizeX, int levelSizeY);

  // ---- clean-up
  void ResetVariables();
  void DestroyRoomColliderObjects();
  void DestroyHallwayColliders();

  // ---- what the last attempt left, for tools and tests
  int separationPasses() const { return separationPasses_; }
  bool separationMoved() const { return separationMoved_; }
  // Why the last attempt failed, or nullptr when it did not.
  const char* failureReason() const { return failure_; }
  // Hallway segments of the last layout (kept after marking for tools).
  const std::vector<Room>& lastHallways() const { return lastHallways_; }
  const std::vector<int>& lastConnectedRooms() const { return lastConnectedRooms_; }
  const std::vector<int>& lastMainRoomIDs() const { return lastMainRoomIDs_; }

 private:
  LevelManager& manager();
  void fail(const char* reason) { if (!failure_) failure_ = reason; }
  // A main room drawn from the global generator (one draw).
  int randomMainRoom();
  struct RoomBounds;
  void separatePlain(int n, bool& moved);
  // The push of one overlapping room in a pass of separatePlain.
  void pushApart(std::size_t a, bool& moved);
  void separateIndexed(RoomIndex& index, int n, bool& moved);
  // Up to this many rooms the plain loop is the faster one.
  static constexpr int kIndexThreshold = 48;
  void applyPush(int a, eng::Vec2 push);
  // Moves the room markers (if any) onto their rooms' final cells.
  void placeRoomMarkers();
  // Lengthens the vertical segment of an L by the corner cell when the two
  // segments would otherwise meet only diagonally; draws nothing. Run after
  // the rooms are collected.
  void closeLCorner(std::size_t vertical, std::size_t horizontal);
  void markRoomGrid();
  // searchByColumns' rings on a grid of at most 64 columns.
  void ringsOverActiveColumns();
  // The distance and visited grids sized to the level and unreached
  // everywhere, or both empty when exitDistances is off.
  void resetSearchGrids();
  // The centres the exit may take, in the order the search tries them.
  const std::vector<Coord>& exitCandidates();
  Coord roomCentre(const Room& r) const;

  std::vector<Coord> fillQueue_;  // reused by MapIsFullyAccessible
  struct SearchBuffers {
    std::vector<std::uint64_t> passable, seen, ring, next, blocking;
    std::vector<int> order;
    std::vector<Coord> candidates;
  } searchBuffers_;               // reused by the exit search
  generation::ColumnFlood exitFlood_;
  struct GraphBuffers {
    std::vector<eng::DPoint> input;
    std::vector<eng::Vec3> midpoints;
    std::vector<int> firstOf;
    std::vector<std::array<int, 3>> triangles;
  } graphBuffers_;                // reused by CreateDelauneyTriangulation
  struct TreeBuffers {
    std::vector<EdgeNode> candidates, leaving, front, joined, rest, sorted;
    std::vector<std::uint64_t> keys;
  } treeBuffers_;                 // reused by CreateExtendedMinimumSpanningTree and SortEdges
  struct ObstacleBuffers {
    std::vector<Coord> protectedTiles;
    std::vector<std::pair<int, Coord>> dropped;
    std::vector<char> mayBeCut;
    Grid<bool> map;
    std::vector<std::uint64_t> hallways, ends, overlaps;
    RoomSides rooms;
  } obstacleBuffers_;             // reused by CalculateAndMarkObstacles
  struct HallwayBuffers {
    RoomSides rooms;
    std::vector<std::uint64_t> crossed;
    std::vector<std::size_t> lPairs;
  } hallwayBuffers_;              // reused by CreateHallwaysAndConnectRooms
  struct MarkBuffers {
    std::vector<char> isMain;
  } markBuffers_;                 // reused by MarkRooms
  std::unique_ptr<RoomBounds> bounds_;  // reused by separatePlain
  Grid<bool> protectedCells_;     // reused by FindObstaclePositions
  std::vector<Coord> shuffleCells_;
  Grid<bool> cutReached_;         // reused by openCutOffFloor
  std::vector<Coord> cutQueue_;
  bool positionsChanged_ = false;  // a room moved during the current pass
  int separationPasses_ = 0;
  bool separationMoved_ = false;
  const char* failure_ = nullptr;
  std::vector<Room> lastHallways_;
  std::vector<int> lastConnectedRooms_;
  std::vector<int> lastMainRoomIDs_;
};

#pragma once
// The single entry point of the dungeon generator: holds the generation
// settings, the four level grids and the seed, and runs the generation task
// against the layout builder on the same object. Its drawing-pass members
// (DrawLevel, SpawnTile and the wall, door, pillar and pattern operations) are
// defined in dressing/; this header only names the theme types.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/math/Vec.h"
#include "generation/Coord.h"
#include "generation/Grid.h"
#include "generation/TileType.h"

class GONode;
class LBuilder;
class LevelTheme;
class LTNode;
struct QuarrowTransform;
class TileObject;

namespace eng {
class SceneObject;
class Transform;
}  // namespace eng

class LevelManager : public eng::Behaviour {
 public:
  // The registered level manager; a second one destroys its own object.
  // One per thread, like the engine it lives in.
  static thread_local eng::Ref<LevelManager> instance;

  std::shared_ptr<const LevelTheme> levelTheme;
  std::int32_t seed = 0;
  float tileSizeX = 12;
  float tileSizeY = 12;
  int numberOfRooms = 20;
  int minRoomSize = 4;
  int maxRoomSize = 8;
  float percentageMainRooms = 40;
  float percentageObstacles = 25;
  float percentageTemporaryObstacles = 50;
  float percentageCyclical = 15;
  bool protectOuterEdgeOfRooms = false;
  bool is2D = false;
  eng::Event<> onLevelLayoutComplete;
  eng::Event<> onLevelGenerationComplete;
  int xSize = 0;
  int ySize = 0;
  Grid<TileType> levelGrid;
  Grid<TileType> levelAddonGrid;
  Grid<TileType> levelCustomTypeGrid;
  Grid<int> roomGrid;
  eng::Ref<LBuilder> levelBuilder;

  void awake() override;

  // Starts GenerateLevel as a stepped task on this object.
  void SetupLevel();
  // The generation task: one layout attempt per frame until one succeeds,
  // then the layout-complete event and the drawing pass. A request while a
  // generation (with its drawing pass) runs is refused with a log line.
  eng::Task GenerateLevel();
  // Takes the layout builder and clears everything it generated.
  void ClearLevel();
  // The grid cell under a world position (no bounds check).
  void CurrentRoom(eng::Vec3 position, Coord& coord) const;

  // True from the start of a generation until its drawing pass has ended.
  bool generationRunning() const { return generationRunning_; }
  // Layout attempts of the last generation (1 when the first succeeded).
  int attemptsUsed() const { return attempts_; }

  // ---- the drawing pass (defined in dressing/)
  // Dresses the grids with the theme's objects in this frame, and fires
  // onLevelGenerationComplete one frame later. Without a theme it logs a
  // line and fires nothing.
  eng::Task DrawLevel();

  // Spawns the children of a theme node at one cell: the always-placed ones,
  // a weighted selection of several, and one weighted pick; then each spawned
  // child's own children. parentTransform may be null (none).
  // Never specialised for its callers' constant arguments: such a copy is a
  // new function for link-time optimisation to inline into, and the one
  // made for the drawing pass's sweeps came out with its picks as calls.
  [[gnu::noclone]] void SpawnTile(std::int32_t parentNodeIndex, eng::Vec3 tilePosition, eng::Vec3 tileRotation,
                 const QuarrowTransform* parentTransform, std::int32_t gridX, std::int32_t gridY);
  // The single weighted pick among a node's solitary children, or null.
  const GONode* GetTileNode(std::int32_t parentNodeIndex);
  // The next pick of the selection of several among a node's non-solitary
  // children, or null when the selection is over; usePreviousValues false
  // starts a new selection.
  const GONode* GetNonSolitaryTileNode(std::int32_t parentNodeIndex, bool usePreviousValues);
  // Places one copy of the node's template under this object; null when the
  // node has no template.
  eng::SceneObject* SpawnGameObject(const GONode& goNode, const QuarrowTransform* parentTransform,
                                    eng::Vec3 tilePosition, eng::Vec3 tileRotation, std::int32_t gridX,
                                    std::int32_t gridY);
  // The transform record of a grouping node, which spawns nothing.
  QuarrowTransform CreateEmptyNode(const GONode& goNode, const QuarrowTransform* parentTransform,
                                   eng::Vec3 tilePosition, eng::Vec3 tileRotation, std::int32_t gridX,
                                   std::int32_t gridY);
  // Marks a 3 x 3 footprint mask, turned by yRotation degrees, as CustomType.
  void MarkCustomTileType(std::int32_t gridX, std::int32_t gridY, std::int32_t customTileTypePattern,
                          int yRotation);

  // Outer walls on every side of a floor cell that faces an empty cell.
  void SpawnExternalWalls(TileTag wallTag, std::int32_t gridX, std::int32_t gridY, eng::Vec3 tilePosition,
                          eng::Vec3 tileRotation);
  // One door towards each neighbouring area, internal walls on the other
  // sides that face another area.
  void SpawnDoorsAndInternalWalls(TileTag doorTag, TileTag wallTag, std::int32_t gridX, std::int32_t gridY,
                                  eng::Vec3 tilePosition, eng::Vec3 tileRotation);

  // Pillars: outer corners, inner corners, corners beside doors, and the
  // joints of outer and internal wall pieces.
  void SpawnRoomCornerPillar(TileType groundType, TileTag pillarTag, std::int32_t gridX, std::int32_t gridY,
                             eng::Vec3 tilePosition, eng::Vec3 tileRotation);
  void SpawnRoomInvCornerPillar(TileType groundType, TileType negatingGroundType, TileTag pillarTag,
                                std::int32_t gridX, std::int32_t gridY, eng::Vec3 tilePosition,
                                eng::Vec3 tileRotation, bool forceSame);
  void SpawnInternalCornerPillar(TileTag pillarTag, std::int32_t gridX, std::int32_t gridY, eng::Vec3 tilePosition,
                                 eng::Vec3 tileRotation);
  void SpawnMiddlePillars(TileType groundTag, TileTag pillarTag, std::int32_t x, std::int32_t y,
                          eng::Vec3 tilePosition, eng::Vec3 tileRotation);
  void SpawnInternalMiddlePillars(TileType groundTag, TileTag pillarTag, std::int32_t x, std::int32_t y,
                                  eng::Vec3 tilePosition, eng::Vec3 tileRotation);

  // Custom tile patterns: empties the custom-type grid; matches a 3 x 3 or
  // 5 x 5 pattern (and its negation) around a cell, returning the angles
  // (0, -90, -180, -270) of the matching turns.
  void ClearCustomTileTypeArray();
  std::vector<int> PatternMatch(const std::vector<std::int32_t>& testPattern,
                                const std::vector<std::int32_t>* negatingPattern, std::int32_t x, std::int32_t y,
                                bool checkRotated, bool spawnRotated) const;

 private:
  LBuilder* takeBuilder();
  // Grids of an earlier level whose storage the next attempt's grids reuse,
  // so that levels made one after another allocate none. Kept only up to
  // kSpareCellLimit cells: a large level's would double what it holds.
  struct SpareGrids {
    Grid<TileType> level, addon, custom;
    Grid<int> rooms;
  } spares_;
  static constexpr std::size_t kSpareCellLimit = std::size_t(1) << 16;
  void swapWithSpares();
  void dropLargeSpares();
  bool generationRunning_ = false;
  int attempts_ = 0;
};

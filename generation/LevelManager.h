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
  static eng::Ref<LevelManager> instance;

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
  eng::Task DrawLevel();

 private:
  LBuilder* takeBuilder();
  bool generationRunning_ = false;
  int attempts_ = 0;
};

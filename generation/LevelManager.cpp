#include "generation/LevelManager.h"

#include <cmath>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "generation/LBuilder.h"

thread_local eng::Ref<LevelManager> LevelManager::instance;

namespace {
// A retry's seed is drawn in [-kRetrySeedBound, kRetrySeedBound).
constexpr std::int32_t kRetrySeedBound = 2147483647;

// Clears the running flag however the generation task ends (success, an
// error inside an attempt, or the task being stopped).
struct RunningGuard {
  bool& flag;
  ~RunningGuard() { flag = false; }
};
}  // namespace

void LevelManager::awake() {
  if (instance && instance.get() != this) {
    eng::destroy(&sceneObject());
    return;
  }
  instance = this;
}

LBuilder* LevelManager::takeBuilder() {
  if (!levelBuilder) levelBuilder = sceneObject().getComponent<LBuilder>();
  return levelBuilder.get();
}

void LevelManager::swapWithSpares() {
  std::swap(levelGrid, spares_.level);
  std::swap(levelAddonGrid, spares_.addon);
  std::swap(levelCustomTypeGrid, spares_.custom);
  std::swap(roomGrid, spares_.rooms);
}

void LevelManager::dropLargeSpares() {
  if (spares_.level.cells().size() > kSpareCellLimit) spares_ = {};
}

void LevelManager::SetupLevel() { startTask(GenerateLevel()); }

void LevelManager::ClearLevel() {
  if (LBuilder* b = takeBuilder()) b->ClearLevel();
}

void LevelManager::CurrentRoom(eng::Vec3 position, Coord& coord) const {
  eng::Vec3 m = transform().position();
  coord.x = static_cast<int>(std::floor((position.x - m.x) / tileSizeX + 0.5f));
  coord.y = static_cast<int>(std::floor((position.z - m.z) / tileSizeY + 0.5f));
}

eng::Task LevelManager::GenerateLevel() {
  if (generationRunning_) {
    eng::logLine("Level generation is already running; the new request is ignored");
    co_return;
  }
  generationRunning_ = true;
  RunningGuard guard{generationRunning_};
  attempts_ = 0;

  LBuilder* builder = takeBuilder();
  if (!builder) {
    eng::logLine("Level manager has no layout builder; nothing is generated");
    co_return;
  }

  for (;;) {
    ++attempts_;
    eng::random().setSeed(seed);
    builder->BuildLevelLayout();
    xSize = builder->GetLevelXSize();
    ySize = builder->GetLevelYSize();
    bool generated = false;
    if (xSize >= 0 && ySize >= 0) {
      // The previous grids stay in place when marking turns out to fail: they
      // wait among the spare ones, whose storage the new grids take.
      swapWithSpares();
      levelGrid.assign(xSize, ySize, TileType::Empty);
      levelAddonGrid.assign(xSize, ySize, TileType::Empty);
      levelCustomTypeGrid.assign(xSize, ySize, TileType::Empty);
      roomGrid.assign(xSize, ySize, -1);
      builder->MarkLevelLayout();
      // A builder reports a layout that marking found unusable (no exit, no
      // entrance cell) by negative sizes after marking.
      int xAfter = builder->GetLevelXSize(), yAfter = builder->GetLevelYSize();
      if (xAfter >= 0 && yAfter >= 0) {
        generated = true;
        dropLargeSpares();
      } else {
        xSize = xAfter;
        ySize = yAfter;
        swapWithSpares();
      }
    }
    co_await eng::nextFrame();
    if (generated) break;
    seed = eng::random().range(-kRetrySeedBound, kRetrySeedBound);
  }

  onLevelLayoutComplete.invoke();
  // The drawing pass runs as its own task; this one waits for it so that the
  // generation counts as running until the level is dressed.
  eng::TaskHandle draw = startTask(DrawLevel());
  co_await eng::waitFor(draw);
}

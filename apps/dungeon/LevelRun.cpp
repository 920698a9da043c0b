#include "apps/dungeon/LevelRun.h"

#include <algorithm>
#include <cmath>

namespace dungeon {
namespace {
// Short enough to be held without an allocation of its own where the engine
// copies it for each scheduled call.
const std::string& startCall() {
  static const std::string name = "dungeon: start";
  return name;
}
}  // namespace

// The fields have no initialisers, so a new setting must be copied here, or it holds an
// indeterminate value, and in applyTo, or it never reaches the manager.
GenerationSettings::GenerationSettings() {
  const LevelManager defaults;
  tileSizeX = defaults.tileSizeX;
  tileSizeY = defaults.tileSizeY;
  numberOfRooms = defaults.numberOfRooms;
  minRoomSize = defaults.minRoomSize;
  maxRoomSize = defaults.maxRoomSize;
  percentageMainRooms = defaults.percentageMainRooms;
  percentageObstacles = defaults.percentageObstacles;
  percentageTemporaryObstacles = defaults.percentageTemporaryObstacles;
  percentageCyclical = defaults.percentageCyclical;
  protectOuterEdgeOfRooms = defaults.protectOuterEdgeOfRooms;
  is2D = defaults.is2D;
}

std::string GenerationSettings::validate() const {
  // Each message names the command-line option and the setting behind it.
  auto percent = [](const char* option, const char* name, float v) -> std::string {
    // This test has to come first: NaN compares false with both bounds and would pass the range
    // check.
    if (!std::isfinite(v)) return std::string(option) + " (" + name + ") must be a number";
    if (v < 0 || v > 100) return std::string(option) + " (" + name + ") must lie between 0 and 100";
    return {};
  };
  if (numberOfRooms < 1) return "--rooms (numberOfRooms) must be at least 1";
  if (numberOfRooms > 20000) return "--rooms (numberOfRooms) must be at most 20000";
  if (minRoomSize < 1) return "--min-room (minRoomSize) must be at least 1";
  if (maxRoomSize > 1000) return "--max-room (maxRoomSize) must be at most 1000";
  // With the two limits above, this keeps both sizes between 1 and 1000.
  if (minRoomSize > maxRoomSize)
    return "--min-room (minRoomSize) " + std::to_string(minRoomSize) + " exceeds --max-room (maxRoomSize) " +
           std::to_string(maxRoomSize);
  struct P {
    const char* option;
    const char* name;
    float v;
  };
  for (const P& p : {P{"--main-percent", "percentageMainRooms", percentageMainRooms},
                     P{"--obstacle-percent", "percentageObstacles", percentageObstacles},
                     P{"--temporary-percent", "percentageTemporaryObstacles", percentageTemporaryObstacles},
                     P{"--cyclic-percent", "percentageCyclical", percentageCyclical}}) {
    if (auto e = percent(p.option, p.name, p.v); !e.empty()) return e;
  }
  if (!std::isfinite(tileSizeX) || tileSizeX <= 0) return "tileSizeX must be a positive number";
  if (!std::isfinite(tileSizeY) || tileSizeY <= 0) return "tileSizeY must be a positive number";
  return {};
}

void GenerationSettings::applyTo(LevelManager& lm) const {
  lm.tileSizeX = tileSizeX;
  lm.tileSizeY = tileSizeY;
  lm.numberOfRooms = numberOfRooms;
  lm.minRoomSize = minRoomSize;
  lm.maxRoomSize = maxRoomSize;
  lm.percentageMainRooms = percentageMainRooms;
  lm.percentageObstacles = percentageObstacles;
  lm.percentageTemporaryObstacles = percentageTemporaryObstacles;
  lm.percentageCyclical = percentageCyclical;
  lm.protectOuterEdgeOfRooms = protectOuterEdgeOfRooms;
  lm.is2D = is2D;
}

LevelRun::LevelRun() {
  LevelManager::instance.reset();
  eng::Engine::BuildScope scope(engine_);
  eng::SceneObject& go = engine_.createObject("LevelManager");
  manager_ = &go.addComponent<LevelManager>();
  builder_ = &go.addComponent<LevelBuilder_01>();
  // Registered once for all generations; each generation resets the flags.
  // The generation starts inside a frame, as a scene's script starts it,
  // so that what an attempt destroys (the room colliders) goes at the end
  // of that frame, before the drawing pass fills the level manager with
  // children; removed after them, each would cost a search of them all.
  manager_->registerCall(startCall(), [this] {
    started_ = true;
    task_ = manager_->startTask(manager_->GenerateLevel());
  });
  manager_->onLevelLayoutComplete.addListener([this] {
    laidOut_ = true;
    generationLines_ = log_.lines().size();
  });
  manager_->onLevelGenerationComplete.addListener([this] { dressed_ = true; });
}

LevelRun::~LevelRun() { LevelManager::instance.reset(); }

RunResult LevelRun::generate(const GenerationSettings& settings, std::int32_t seed, int maxAttempts) {
  RunResult r;
  r.seed = seed;
  log_.clear();
  // Let the previous level's clean-up and drawing pass finish first.
  while (manager_->generationRunning()) engine_.runFrames(1);
  settings.applyTo(*manager_);
  manager_->seed = seed;
  manager_->levelTheme = theme_;
  recorder_.clear();

  started_ = laidOut_ = dressed_ = false;
  task_ = {};
  const auto start = std::chrono::steady_clock::now();
  {
    dressing::SpawnRecorder::Install recording(recorder_);
    manager_->invoke(startCall(), 0);
    for (;;) {
      engine_.runFrames(1);
      if (!started_) continue;
      // Undressed, the level is done with its layout; dressed, one frame
      // after the drawing pass.
      if (laidOut_ && (!theme_ || dressed_)) break;
      if (!engine_.taskRunning(task_)) break;  // ended by an error
      // Each failed attempt costs one frame: the retry comes in the next one.
      if (!laidOut_ && manager_->xSize < 0 && manager_->attemptsUsed() >= maxAttempts) break;
    }
  }
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (theme_ || !laidOut_) generationLines_ = log_.lines().size();
  r.attempts = manager_->attemptsUsed();
  r.ok = laidOut_ && (!theme_ || dressed_);
  r.dressed = theme_ && dressed_;
  r.seedUsed = manager_->seed;
  if (!r.ok) {
    manager_->stopAllTasks();
    engine_.runFrames(1);
    const char* why = builder_->failureReason();
    if (laidOut_)
      r.failure = "the drawing pass ended without finishing the level";
    else
      r.failure = why ? why : "the generation ended by an error";
  }
  return r;
}

std::vector<std::string> LevelRun::logLines() const {
  const auto& lines = log_.lines();
  return {lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(std::min(generationLines_, lines.size()))};
}

}  // namespace dungeon

#pragma once
// Drives the real level manager and layout builder through a headless
// engine, frame by frame, exactly as the game does.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "dressing/SpawnRecorder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "generation/LevelBuilder_01.h"
#include "generation/LevelManager.h"

namespace dungeon {

// Every generation setting of the level manager. A new value holds the
// level manager's own defaults, read from a fresh one, so the two never drift.
struct GenerationSettings {
  GenerationSettings();

  float tileSizeX;
  float tileSizeY;
  int numberOfRooms;
  int minRoomSize;
  int maxRoomSize;
  float percentageMainRooms;
  float percentageObstacles;
  float percentageTemporaryObstacles;
  float percentageCyclical;
  bool protectOuterEdgeOfRooms;
  bool is2D;

  // The first fault, naming the setting, or an empty string.
  std::string validate() const;
  void applyTo(LevelManager& lm) const;
};

struct RunResult {
  bool ok = false;
  std::int32_t seed = 0;      // the start seed
  std::int32_t seedUsed = 0;  // the seed of the successful attempt
  int attempts = 0;
  std::string failure;        // why the last attempt failed, when !ok
  double seconds = 0;         // wall-clock time of the generation, dressing included
  bool dressed = false;       // a theme was given and the drawing pass completed
};

class LevelRun {
 public:
  LevelRun();
  ~LevelRun();
  LevelRun(const LevelRun&) = delete;
  LevelRun& operator=(const LevelRun&) = delete;

  // The theme the next generations are dressed with; none (the default)
  // leaves the level undressed. A dressed generation runs frames until the
  // level manager announces the finished level.
  void setTheme(std::shared_ptr<const LevelTheme> theme) { theme_ = std::move(theme); }
  // On, the level is only listed from its spawn records (spawns(): the
  // JSON, ASCII and PNG outputs, the walk over the spawned pieces), so the
  // drawing pass places root-only copies of the templates, without their
  // meshes, colliders and child objects: a dressed level of thousands of
  // rooms then takes a fraction of the memory. The records are the same.
  // Off (the default) for anything that reads the copies themselves, such as
  // a navigation mesh built from their colliders.
  // A listed level's layout also makes no room and hallway marker objects,
  // which only a scene's own scripts could look at
  // (LevelBuilder_01::markerObjects), and finds its exit without the exit
  // search's distances and visited flags, whose grids then stay empty
  // (LevelBuilder_01::exitDistances).
  void setListingOnly(bool on) {
    recorder_.setRootOnlyCopies(on);
    builder_->markerObjects = !on;
    builder_->exitDistances = !on;
  }

  // Generates one level; stops after maxAttempts failed attempts.
  RunResult generate(const GenerationSettings& settings, std::int32_t seed, int maxAttempts);

  // What the drawing pass of the last generation spawned (empty when undressed).
  const dressing::SpawnRecorder& spawns() const { return recorder_; }

  LevelManager& manager() { return *manager_; }
  LevelBuilder_01& builder() { return *builder_; }
  eng::Engine& engine() { return engine_; }
  // Log lines of the last generation: the separation line of every attempt
  // and, dressed, what the drawing pass said. An undressed generation ends
  // with its layout, so the lines logged after it (the drawing pass finding
  // no theme) are not part of it.
  std::vector<std::string> logLines() const;

 private:
  eng::Engine engine_;
  eng::LogCapture log_;
  std::size_t generationLines_ = 0;  // of log_, the lines of the last generation
  LevelManager* manager_ = nullptr;
  LevelBuilder_01* builder_ = nullptr;
  std::shared_ptr<const LevelTheme> theme_;
  dressing::SpawnRecorder recorder_;
  // The state of the generation in progress, set by the start call and the
  // level manager's events.
  bool started_ = false, laidOut_ = false, dressed_ = false;
  eng::TaskHandle task_;
};

}  // namespace dungeon

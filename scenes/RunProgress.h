#pragma once
// The dungeon run's goal and danger, beside its scene controller: each
// dressed level gets an exit trigger on its exit cell; the player walking
// into it goes one level deeper (a new level from the controller's
// GenerateNewLevel), and the deepest level reached is kept in the settings
// store. The player running out of hit points starts the run over at
// depth 1 with full hit points.
//
// LevelGenerated is meant to be wired to the level manager's
// onLevelGenerationComplete after the scene controller's own handler.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

class LevelManager;
class MinimalScene_3D;
class PlayerVitals;

class RunProgress : public eng::Behaviour {
 public:
  // The settings key of the deepest level reached.
  static constexpr const char* kBestDepthKey = "dungeonRunBestDepth";

  eng::Ref<MinimalScene_3D> run;
  eng::Ref<LevelManager> levelManager;
  eng::Ref<PlayerVitals> player;

  void start() override;

  void LevelGenerated();
  // The player reached the exit: one level deeper.
  void ReachExit();
  // The player is down: the run starts over.
  void PlayerDown();

  int depth() const { return depth_; }
  int bestDepth() const { return best_; }
  // Between a level's start and its exit (or the player's fall).
  bool playing() const { return playing_; }
  // Levels finished (exits reached) and runs started over this session.
  int exitsReached() const { return exits_; }
  int restarts() const { return restarts_; }
  eng::SceneObject* exitTrigger() const { return exit_.get(); }

 private:
  void nextLevel();
  int depth_ = 1;
  int best_ = 0;
  bool playing_ = false;
  int exits_ = 0;
  int restarts_ = 0;
  eng::Ref<eng::SceneObject> exit_;
};

// The exit's trigger: the first body tagged "Player" that enters it ends
// the level.
class LevelExit : public eng::Behaviour {
 public:
  eng::Ref<RunProgress> progress;
  void onTriggerEnter(eng::Collider& other) override;

 private:
  bool reached_ = false;
};

#pragma once
// The dungeon run as the game sets it up, headless: the game's engine (input
// on a 1280 x 720 screen, UI, silent audio, settings in a temporary
// folder), a headless renderer, the 3D and 2D physics worlds, and the build
// list; helpers that load "DungeonRun" and wait for its level.
#include <gtest/gtest.h>

#include <string>

#include "GameFixture.h"
#include "content/GameScenes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/render/RenderSystem.h"
#include "generation/LevelManager.h"
#include "play/CharacterController.h"
#include "play/PlayerVitals.h"
#include "scenes/MinimalScene_3D.h"
#include "scenes/RunProgress.h"

namespace runtest {

struct RunFixture : gametest::GameFixture {
  RunFixture() {
    LevelManager::instance.reset();
    input.setScreenSize({1280, 720});
    engine.addSystem<eng::RenderSystem>();
    engine.addSystem<eng::PhysicsWorld>();
    engine.addSystem<eng::PhysicsWorld2D>();
  }
  ~RunFixture() override { LevelManager::instance.reset(); }

  // Loads the run with `robots` enemies per level; true once its first
  // level is playable.
  bool startRun(int seed, int robots = 10) {
    content::GameOptions options;
    options.seed = seed;
    options.seedGiven = true;
    content::registerGameScenes(engine, options);
    engine.scenes().loadScene("DungeonRun");
    run();  // the load: the scene is built, its scripts have not started
    MinimalScene_3D* r = MinimalScene_3D::instance.get();
    if (!r) return false;
    r->numberOfEnemies = robots;
    progress = engine.findObjectOfType<RunProgress>();
    player = engine.findWithTag("Player");
    return progress && player && waitForLevel();
  }
  // Runs until the level is playable; false after ten seconds.
  bool waitForLevel() {
    for (int i = 0; i < 600 && !progress->playing(); ++i) run();
    return progress->playing();
  }
  CharacterController& shooter() { return *player->getComponent<CharacterController>(); }
  PlayerVitals& vitals() { return *player->getComponent<PlayerVitals>(); }

  RunProgress* progress = nullptr;
  eng::SceneObject* player = nullptr;
};

}  // namespace runtest

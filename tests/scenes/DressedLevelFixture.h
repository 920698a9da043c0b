#pragma once
// A dressed level in a headless engine with the 3D and the 2D physics
// worlds, one fixed step
// of 0.02 s per frame: the level manager generates and dresses a seed with
// a game theme, frame by frame as in the game.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/GameTheme.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "generation/LevelBuilder_01.h"
#include "generation/LevelManager.h"

namespace leveltest {

class DressedLevel : public ::testing::Test {
 protected:
  DressedLevel() : engine(eng::Engine::Config{0.02f}) {
    LevelManager::instance.reset();
    engine.time().fixedDelta = 0.02f;
    world = &engine.addSystem<eng::PhysicsWorld>();
    world2D = &engine.addSystem<eng::PhysicsWorld2D>();
    eng::SceneObject& go = engine.createObject("LevelManager");
    manager = &go.addComponent<LevelManager>();
    go.addComponent<LevelBuilder_01>();
  }
  ~DressedLevel() override { LevelManager::instance.reset(); }

  // Generates and dresses `seed`; false when no dressed level came.
  bool dress(int seed, const std::string& theme = "greybox_3d") {
    ThemeLoadResult t = content::loadGameTheme(theme);
    if (!t.ok()) {
      ADD_FAILURE() << t.faultText();
      return false;
    }
    manager->levelTheme = std::make_shared<const LevelTheme>(std::move(*t.theme));
    manager->is2D = theme.find("2d") != std::string::npos;
    manager->seed = seed;
    bool done = false;
    const int listener = manager->onLevelGenerationComplete.addListener([&] { done = true; });
    manager->SetupLevel();
    for (int i = 0; i < 200 && !done; ++i) engine.runFrames(1);
    manager->onLevelGenerationComplete.removeListener(listener);
    engine.runFrames(1);  // the last clean-up of the generation
    return done;
  }

  eng::Vec3 respawn() const {
    eng::SceneObject* r = engine.findWithTag("Respawn");
    return r ? r->transform().position() : eng::Vec3{};
  }

  eng::LogCapture log;
  eng::Engine engine;
  eng::PhysicsWorld* world = nullptr;
  eng::PhysicsWorld2D* world2D = nullptr;
  LevelManager* manager = nullptr;
};

}  // namespace leveltest

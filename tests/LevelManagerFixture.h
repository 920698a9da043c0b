#pragma once
// A headless engine with one object carrying a level manager and the layout
// builder wired to it, the log captured; the manager's global instance is
// cleared before and after each test.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "generation/LevelBuilder_01.h"
#include "generation/LevelManager.h"

class LevelManagerFixture : public ::testing::Test {
 public:
  void SetUp() override {
    LevelManager::instance.reset();
    eng::Engine::BuildScope scope(engine);
    eng::SceneObject& go = engine.createObject("LevelManager");
    manager = &go.addComponent<LevelManager>();
    builder = &go.addComponent<LevelBuilder_01>();
    builder->levelManager = manager;
  }
  void TearDown() override { LevelManager::instance.reset(); }

  eng::Engine engine;
  eng::LogCapture log;
  LevelManager* manager = nullptr;
  LevelBuilder_01* builder = nullptr;
};

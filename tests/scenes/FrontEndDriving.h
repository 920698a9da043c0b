#pragma once
// The whole game headless (every scene of the build list, the renderer's
// system), driven through the front end as a player would: the menu's
// controls by their paths under the "Menu" canvas, the level select panel
// opened by its buttons, advertisements closed once they may be, and waits
// for a scene to become the active one.
#include <gtest/gtest.h>

#include <string>

#include "GameFixture.h"
#include "content/GameScenes.h"
#include "engine/ads/AdOverlay.h"
#include "engine/render/RenderSystem.h"
#include "generation/LevelManager.h"

namespace gametest {

struct FrontEndDriving : GameFixture {
  FrontEndDriving() {
    LevelManager::instance.reset();
    engine.addSystem<eng::RenderSystem>();
  }
  ~FrontEndDriving() override { LevelManager::instance.reset(); }
  // After the systems a test adds: the game's scenes.
  void registerScenes() { content::registerGameScenes(engine, {}); }

  std::string scene() { return engine.scenes().activeScene().name; }
  eng::SceneObject& menuControl(const std::string& path) {
    eng::SceneObject* canvas = engine.find("Menu");
    EXPECT_NE(canvas, nullptr);
    eng::Transform* t = canvas ? canvas->transform().find(path) : nullptr;
    EXPECT_NE(t, nullptr) << path;
    return t->sceneObject();
  }
  // Runs until `name` is the active scene; false after `seconds`.
  bool waitForScene(const std::string& name, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60) && scene() != name; ++i) run();
    return scene() == name;
  }
  // An interstitial can be closed after its first seconds.
  void closeAdvertisement() {
    ASSERT_TRUE(ads.showing());
    runSeconds(ads.options().closableAfter + 0.1f);
    tapKey(eng::Key::Escape);
    run();
    ASSERT_FALSE(ads.showing());
  }
  void openLevelSelect() {
    click(menuControl("Main/Start"));
    runSeconds(0.5f);
    click(menuControl("Start/NewGame"));
    runSeconds(0.6f);
  }
};

}  // namespace gametest

// An arena level played headless from the menu's level list: a scripted
// player works the sticks (aiming at the nearest robot fires the gun) until
// the level is finished, the level-complete panel counts the score up, and back in
// the menu the next level is listed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>

#include "GameFixture.h"
#include "LongRun.h"
#include "content/GameScenes.h"
#include "engine/ads/AdOverlay.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Text.h"
#include "generation/LevelManager.h"
#include "play/PlayerVitals.h"
#include "progress/ArenaAutopilot.h"
#include "progress/Coins.h"
#include "progress/GM.h"
#include "progress/Score.h"

namespace {

using eng::Vec3;

struct ArenaRun : gametest::GameFixture {
  ArenaRun() {
    LevelManager::instance.reset();
    engine.addSystem<eng::RenderSystem>();
    engine.addSystem<eng::PhysicsWorld>();
    content::registerGameScenes(engine, {});
  }
  ~ArenaRun() override { LevelManager::instance.reset(); }

  std::string scene() { return engine.scenes().activeScene().name; }
  bool waitForScene(const std::string& name, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60) && scene() != name; ++i) run();
    return scene() == name;
  }
  eng::SceneObject& menuControl(const std::string& path) {
    eng::SceneObject* canvas = engine.find("Menu");
    EXPECT_NE(canvas, nullptr);
    eng::Transform* t = canvas ? canvas->transform().find(path) : nullptr;
    EXPECT_NE(t, nullptr) << path;
    return t->sceneObject();
  }
  void closeAdvertisement() {
    ASSERT_TRUE(ads.showing());
    runSeconds(ads.options().closableAfter + 0.1f);
    tapKey(eng::Key::Escape);
    run();
    ASSERT_FALSE(ads.showing());
  }
  int listedLevels() {
    click(menuControl("Main/Start"));
    runSeconds(0.5f);
    click(menuControl("Start/NewGame"));
    runSeconds(0.6f);
    return menuControl("LevelSelect/Items").transform().childCount();
  }
};

TEST_F(ArenaRun, FromTheLevelListThroughLevelOneAndBackToTheSecondLevel) {
  DG_LONG_RUN();
  store().setInt("coins", 20);  // the rewarded videos' balance
  engine.scenes().loadScene("MainMenu");
  run(2);
  runSeconds(0.6f);
  ASSERT_EQ(listedLevels(), 1) << "a fresh install lists level 1";
  tapKey(eng::Key::Return);
  EXPECT_EQ(store().getInt("actoual_level"), 1);
  closeAdvertisement();
  ASSERT_TRUE(waitForScene("Level1", 4));

  // The scripted player works the sticks until the level-complete panel shows.
  eng::SceneObject* player = engine.findWithTag("Player");
  ASSERT_NE(player, nullptr);
  player->addComponent<ArenaAutopilot>();
  eng::SceneObject* panel = nullptr;
  int frames = 0;
  for (; frames < 60 * 240; ++frames) {
    run();
    eng::SceneObject* p = engine.find("nextlevel");
    if (p && p->activeInHierarchy()) {
      panel = p;
      break;
    }
  }
  ASSERT_NE(panel, nullptr) << "level 1 not finished after " << frames / 60 << " s; "
                            << engine.findObjectOfType<GM>()->Enimey_kill << " released";
  std::printf("finished after %d frames\n", frames);
  EXPECT_FALSE(player->getComponent<PlayerVitals>()->down());
  EXPECT_EQ(store().getInt("LastLevel"), 1);
  EXPECT_EQ(store().getInt("coins"), 20) << "coins picked up stay on the player";

  // The score counts up in eights to the rating's score and stops there.
  auto* tally = panel->getComponent<score>();
  auto* label = engine.find("Score")->getComponent<eng::Text>();
  std::vector<int> counts;
  for (int i = 0; i < 60 * 3; ++i) {
    run();
    const int shown = std::stoi(label->text);
    if (counts.empty() || counts.back() != shown) counts.push_back(shown);
  }
  ASSERT_FALSE(counts.empty());
  for (std::size_t i = 0; i < counts.size(); ++i) EXPECT_EQ(counts[i], 8 * static_cast<int>(i + 1));
  EXPECT_GE(static_cast<float>(counts.back()), tally->player1);
  EXPECT_LT(static_cast<float>(counts.back()), tally->player1 + 8);
  EXPECT_TRUE(tally->star1->activeSelf()) << "a level finished standing earns a star at least";

  click(panel->transform().find("Menu")->sceneObject());
  ASSERT_TRUE(waitForScene("MainMenu", 3));
  run(2);
  runSeconds(0.6f);
  EXPECT_EQ(listedLevels(), 2) << "level 2 is listed after level 1";
}

}  // namespace

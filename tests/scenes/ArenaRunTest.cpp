// An arena level played headless from the menu's level list: a scripted
// player works the sticks (aiming at the nearest robot fires the gun) until
// the level is finished, the level-complete panel counts the score up, and
// back in the menu the next level is listed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrontEndDriving.h"
#include "LongRun.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "play/PlayerVitals.h"
#include "progress/ArenaAutopilot.h"
#include "progress/ArenaHud.h"
#include "progress/GM.h"
#include "progress/Score.h"

namespace {

struct ArenaRun : gametest::FrontEndDriving {
  ArenaRun() {
    engine.addSystem<eng::PhysicsWorld>();
    registerScenes();
  }
  int listedLevels() {
    openLevelSelect();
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

// The level-complete and defeat panels work from the keyboard (and so the
// gamepad) as the menus do: the first button has the focus once the panel
// shows, and Return takes it.
TEST_F(ArenaRun, TheEndPanelsFocusTheirFirstButtonAndReturnTakesIt) {
  const struct {
    const char* panel;
    const char* focused;
    const char* sceneToLoad;
  } cases[] = {
      {"nextlevel", "Next level", "Level2"},
      {"Defeat", "Try again", "Level1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.panel);
    store().setInt("actoual_level", 1);
    store().setString("sceneToLoad", "");
    engine.scenes().loadScene("Level1");
    run(10);
    eng::SceneObject* ui = engine.find("Arena UI");
    ASSERT_NE(ui, nullptr);
    eng::Transform* t = ui->transform().find(c.panel);  // built hidden
    ASSERT_NE(t, nullptr);
    eng::SceneObject* panel = &t->sceneObject();
    panel->setActive(true);
    run(2);
    eng::EventSystem* events = eng::EventSystem::current();
    ASSERT_NE(events, nullptr);
    ASSERT_NE(events->currentSelectedGameObject(), nullptr);
    EXPECT_EQ(events->currentSelectedGameObject()->name(), c.focused);
    if (ads.showing()) closeAdvertisement();
    tapKey(eng::Key::Return);
    if (ads.showing()) closeAdvertisement();
    run(2);
    EXPECT_EQ(store().getString("sceneToLoad"), c.sceneToLoad);
  }
}

// The level line and the end-of-level panel's heading name the same level:
// the one the rules play (and store when it is finished). A wave arena
// entered without a chosen level plays as level 0.
TEST_F(ArenaRun, TheLevelLineAndTheEndPanelNameTheLevelPlayed) {
  const struct {
    const char* scene;
    int chosen;  // "actoual_level", or -1 for none
    const char* expected;
  } cases[] = {
      {"Level1", -1, "Level 0"},
      {"Level1", 3, "Level 3"},
      {"6", -1, "Level 6"},  // a level named by its number
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " chosen " + std::to_string(c.chosen));
    if (c.chosen < 0)
      store().deleteKey("actoual_level");
    else
      store().setInt("actoual_level", c.chosen);
    engine.scenes().loadScene(c.scene);
    run(3);
    auto* hud = engine.findObjectOfType<ArenaHud>();
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(hud->levelLabel.get(), nullptr);
    EXPECT_EQ(hud->levelLabel->text, c.expected);
    eng::Transform* title = engine.find("Arena UI")->transform().find("nextlevel/Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->sceneObject().getComponent<eng::Text>()->text, std::string(c.expected) + " complete");
  }
}

}  // namespace

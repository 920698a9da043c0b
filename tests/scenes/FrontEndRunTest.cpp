// The game from its first scene, headless, by clicks and keys as a player
// would: splash and its advertisement, the menu, a level through the
// loading scene, the pause menu back to the menu; and the carousel into
// every scene it lists.
#include <gtest/gtest.h>

#include <string>

#include "FrontEndDriving.h"
#include "content/GameScenes.h"
#include "content/LevelList.h"
#include "engine/ads/AdOverlay.h"
#include "engine/menu/PauseMenu.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "frontend/BrightnessEffect.h"
#include "frontend/ChoiseCharcter.h"
#include "frontend/LevelSelectMenuController.h"
#include "generation/LevelManager.h"

namespace {

// Scenes are registered in this body, after the base constructor has added the render system, and
// each test then picks its own first scene to load.
struct FrontEndRun : gametest::FrontEndDriving {
  FrontEndRun() { registerScenes(); }
};

TEST_F(FrontEndRun, FromTheSplashIntoLevelOneAndBackToTheMenu) {
  engine.scenes().loadScene(content::defaultSceneName());
  run(2);
  EXPECT_EQ(scene(), "MainMenu") << "the splash scene lasts one frame";
  // The helper asserts that an advertisement is up before closing it, so this also checks that one
  // is showing over the menu.
  closeAdvertisement();
  runSeconds(0.6f);  // the menu's fade from black

  openLevelSelect();
  eng::Transform& items = menuControl("LevelSelect/Items").transform();
  ASSERT_EQ(items.childCount(), 1) << "a fresh install shows level 1 only";
  EXPECT_EQ(eng::EventSystem::current()->currentSelectedGameObject(), &items.child(0)->sceneObject())
      << "the level 1 button has the focus";
  // Read before the key press, so that the comparison below counts only the request made by this
  // level start.
  const int requests = ads.showRequests();
  tapKey(eng::Key::Return);
  EXPECT_EQ(store().getInt("actoual_level"), 1);
  EXPECT_EQ(store().getString("sceneToLoad"), "Level1");
  EXPECT_EQ(ads.showRequests(), requests + 1);
  closeAdvertisement();  // the game, the fade with it, waits under it
  ASSERT_TRUE(waitForScene("LoadingScreen", 1.2f));
  // One frame of the loading scene is enough to use up the key. Level1 must still follow, so the
  // target has to be read before the key is deleted.
  run();
  EXPECT_FALSE(store().hasKey("sceneToLoad"));
  ASSERT_TRUE(waitForScene("Level1", 2.0f));

  run();
  auto* choice = engine.findObjectOfType<ChoiseCharcter>();
  ASSERT_NE(choice, nullptr);
  EXPECT_EQ(choice->Characters.size(), 16u);
  eng::Camera* cam = eng::Camera::main(engine);
  ASSERT_NE(cam, nullptr);
  EXPECT_NE(cam->sceneObject().getComponent<BrightnessEffect>(), nullptr);

  runSeconds(0.6f);
  tapKey(eng::Key::Escape);
  auto* pause = engine.findObjectOfType<eng::menu::PauseMenu>();
  ASSERT_TRUE(pause && pause->isOpen());
  EXPECT_EQ(engine.time().timeScale, 0);
  EXPECT_EQ(engine.find("SelectedItem")->getComponent<eng::Text>()->text, "Resume");
  click(*engine.find("Main Menu"));
  EXPECT_EQ(scene(), "MainMenu");
  // The time scale belongs to the engine and outlives the scene, so leaving a paused level has to
  // put it back to 1 or the menu would stand still.
  EXPECT_EQ(engine.time().timeScale, 1);
}

TEST_F(FrontEndRun, TheCarouselReachesEverySceneItLists) {
  store().setInt("LastLevel", 0);
  engine.scenes().loadScene("MainMenu");
  run(2);
  runSeconds(0.6f);
  auto* carousel = engine.findObjectOfType<LevelSelectMenuController>();
  ASSERT_NE(carousel, nullptr);
  const content::LevelList list = content::availableIn(*content::loadGameLevelList().list, engine.scenes());
  ASSERT_FALSE(list.carousel.empty());
  for (std::size_t i = 0; i < list.carousel.size(); ++i) {
    const std::string target = list.carousel[i].SceneToLoad;
    SCOPED_TRACE(target);
    openLevelSelect();
    // Looked up again on each pass, because the menu scene is reloaded at the end of the loop and
    // the earlier controller goes with it.
    auto* c = engine.findObjectOfType<LevelSelectMenuController>();
    // The reloaded carousel starts at its first entry, so entry i takes i clicks: for i = 2, two
    // clicks lead from entry 0 to entry 2.
    for (std::size_t k = 0; k < i; ++k) click(menuControl("LevelSelect/Next"));
    EXPECT_EQ(c->LevelTitleText->text, list.carousel[i].LevelTitle);
    click(menuControl("LevelSelect/Play"));
    EXPECT_EQ(store().getInt("slotLoaded_"), -1);
    // No advertisement is closed on this path. One showing here would hold up the fade, and the
    // wait would run out after 72 frames.
    ASSERT_TRUE(waitForScene("LoadingScreen", 1.2f));
    ASSERT_TRUE(waitForScene(target, 2.0f));
    run(3);
    engine.scenes().loadScene("MainMenu");
    run(2);
    runSeconds(0.6f);
  }
}

}  // namespace

// The main menu's buttons: every panel move plays its state and one click,
// the new-game path, the start-up, and the delayed focus.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "MainMenuMoveCalls.h"
#include "MenuFixture.h"
#include "engine/audio/SoundManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

namespace {
using menutest::MenuFixture;

// Calls the main menu's button methods and reads the outcome from the panel animator's state, the
// recorded sound plays, the store and the fader. The scene build reads useLevelSelect,
// newGameScene and extra, so tests set them before openMenu(). clearPlays() comes after
// openMenu(), because the start-up plays a sound of its own.
TEST_F(MenuFixture, EveryMoveNamesItsStateAndClicksOnce) {
  const auto& ops = menutest::moveCalls();
  openMenu();
  ASSERT_EQ(state(), "Main");
  // In an order no player could follow: no move tests the panel it starts from.
  for (int i = static_cast<int>(ops.size()) - 1; i >= 0; --i) {
    // Calls and names are paired by position, so a new move has to go into both lists at the same
    // place.
    const std::string& name = menutest::moveNames()[i];
    SCOPED_TRACE(name);
    clearPlays();
    ops[i](*menu);
    EXPECT_EQ(state(), name);
    EXPECT_EQ(plays("click"), 1);
  }
  EXPECT_EQ(engine.scenes().activeScene().name, "MainMenu");
}

TEST_F(MenuFixture, AStateTheControllerLacksMovesNothingButStillClicks) {
  openMenu();
  // Changed after the menu has started and still effective, so the controller reads the field at
  // the press and keeps no earlier copy.
  menu->MainMenuToOptionsMenu = "NoSuchMove";
  clearPlays();
  menu->FromMainMenuToOptionsMenu();
  EXPECT_EQ(state(), "Main");
  EXPECT_EQ(plays("click"), 1);
}

TEST_F(MenuFixture, NewGameWithoutTheLevelSelectStoresTheSceneAndFadesIntoTheLoadingScene) {
  useLevelSelect = false;
  newGameScene = "Level2";
  openMenu();
  clearPlays();
  menu->FromStartMenuToNewGame();
  EXPECT_EQ(store().getString("sceneToLoad"), "Level2");
  EXPECT_EQ(faderState(), "Fader In");
  EXPECT_EQ(plays("click"), 1);
  EXPECT_EQ(state(), "Main") << "no panel moves on this path";
  // The two waits enclose the end of the fade: after 0.9 seconds the menu is still active, after
  // 0.9 + 0.2 = 1.1 the loading scene is.
  runSeconds(0.9f);
  EXPECT_EQ(engine.scenes().activeScene().name, "MainMenu");
  runSeconds(0.2f);
  EXPECT_EQ(engine.scenes().activeScene().name, "LoadingScreen");
}

TEST_F(MenuFixture, StartUpMakesOneSoundManagerStoresTheQuickSaveSlotAndPlaysTheMenuSound) {
  // A manager left from earlier would hide whether the menu makes one itself, so the test stops
  // here if there is one.
  ASSERT_FALSE(eng::SoundManager::exists());
  openMenu();
  EXPECT_EQ(engine.findObjectsOfType<eng::SoundManager>().size(), 1u);
  EXPECT_EQ(store().getInt("quickSaveSlot"), 3);
  EXPECT_EQ(plays("menuTheme"), 1);
  // The fixture never fills this field, so the controller has to find the event system itself.
  EXPECT_EQ(menu->eventSystem.get(), engine.findObjectOfType<eng::EventSystem>());
  openMenu();  // a second visit keeps the one manager
  EXPECT_EQ(engine.findObjectsOfType<eng::SoundManager>().size(), 1u);
}

TEST_F(MenuFixture, AMissingSoundManagerTemplateLeavesTheMenuSilentNotBroken) {
  // The hook runs inside the build, when the menu exists but has not started, so the start-up
  // already meets the unknown template name.
  extra = [this](eng::Engine&, eng::SceneObject&) { menu->soundManagerTemplate = "NoSuchTemplate"; };
  openMenu();
  EXPECT_FALSE(eng::SoundManager::exists());
  EXPECT_EQ(store().getInt("quickSaveSlot"), 3);
  menu->FromMainMenuToStartMenu();
  EXPECT_EQ(state(), "MainMenuToStartMenu");
  EXPECT_EQ(plays("menuTheme") + plays("click"), 0);
}

TEST_F(MenuFixture, TheFocusMovesAQuarterSecondAfterTheButtonAsks) {
  eng::SceneObject* plain = nullptr;
  eng::Button* button = nullptr;
  extra = [&](eng::Engine&, eng::SceneObject& c) {
    plain = &eng::ui::makeImage(c, "NotAButton", {0, 100}, {100, 30}, {1, 1, 1, 1}).sceneObject();
    button = &eng::ui::makeButton(c, "Play", "Play", {0, 0}, {100, 30});
  };
  openMenu();
  auto* events = engine.findObjectOfType<eng::EventSystem>();
  struct Case {
    const char* name;
    std::function<eng::SceneObject*()> target;
  };
  for (const Case& c : {Case{"a control without a button", [&] { return plain; }},
                        Case{"a button", [&] { return &button->sceneObject(); }}}) {
    SCOPED_TRACE(c.name);
    // Clears the first case's selection; otherwise the check for nullptr during the wait would
    // fail in the second case.
    events->setSelectedGameObject(nullptr);
    menu->ChangeSelectedGameobject(c.target());
    // The delay is 0.25 seconds: at 0.2 nothing is selected yet, at 0.2 + 0.1 = 0.3 the target is.
    runSeconds(0.2f);
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
    runSeconds(0.1f);
    EXPECT_EQ(events->currentSelectedGameObject(), c.target());
  }
  EXPECT_TRUE(button->isSelected()) << "a button shows its selected look";

  // Quick presses: each task selects its own control when its wait ends.
  menu->ChangeSelectedGameobject(plain);
  // The first request is due at 0.25 and the second, made at 0.1, at 0.35. The checks at 0.27 and
  // 0.37 therefore find plain and then the button; a second press that cancelled the first would
  // fail at 0.27.
  runSeconds(0.1f);
  menu->ChangeSelectedGameobject(&button->sceneObject());
  runSeconds(0.17f);
  EXPECT_EQ(events->currentSelectedGameObject(), plain);
  runSeconds(0.1f);
  EXPECT_EQ(events->currentSelectedGameObject(), &button->sceneObject());
}

}  // namespace

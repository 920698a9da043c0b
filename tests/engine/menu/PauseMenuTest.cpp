// The in-level pause menu: opening and closing by key, pad and button, time
// standing still while open, its items, quick save and the loaded-slot notice.
#include <gtest/gtest.h>

#include <string>

#include "GameFixture.h"
#include "engine/ads/AdOverlay.h"
#include "engine/ads/Advertising.h"
#include "engine/menu/LoadSlotPanel.h"
#include "engine/menu/PauseMenu.h"
#include "engine/menu/SaveSlots.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace {
using eng::menu::PauseMenu;
using eng::menu::SaveSlots;

// Builds a level with a pause menu and plays it through keys, pad buttons and clicks, checking
// what is shown, what is selected and how time runs. The Level1 builder refills `parts` and adds
// the open counter each time the scene loads, so the helpers refer to the newest menu. The save
// clock is shared outside the fixture, so it is fixed in the constructor and cleared in the
// destructor. MainMenu and LoadingScreen are empty scenes that serve as places to arrive at.
struct PauseFixture : gametest::GameFixture {
  eng::menu::PauseMenuParts parts;
  int opens = 0;
  PauseFixture() {
    SaveSlots::clock() = [] { return std::string("2026-12-24 11:00"); };
    for (const char* s : {"MainMenu", "LoadingScreen"}) engine.scenes().addScene(s, [](eng::Engine&) {});
    engine.scenes().addScene("Level1", [this](eng::Engine& e) {
      e.createObject("EventSystem").addComponent<eng::EventSystem>();
      parts = eng::menu::buildPauseMenu(e);
      parts.menu->onOpen.addListener([this] { ++opens; });
    });
    engine.scenes().loadScene("Level1");
    run(2);
  }
  ~PauseFixture() override { SaveSlots::clock() = nullptr; }
  PauseMenu& menu() { return *parts.menu; }
  bool shown() const { return parts.menu->menu->activeInHierarchy(); }
  eng::SceneObject* selected() { return eng::EventSystem::current()->currentSelectedGameObject(); }
};

TEST_F(PauseFixture, EscapeStartAndTheButtonOpenItAndTimeStandsStillWhileOpen) {
  EXPECT_FALSE(shown());
  EXPECT_TRUE(menu().pauseButton->activeSelf());
  // A scale other than 1 shows that closing the menu restores the earlier value instead of setting
  // time to normal speed.
  engine.time().timeScale = 0.8f;

  struct Opener {
    const char* name;
    std::function<void(PauseFixture&)> open;
  };
  const Opener openers[] = {
      {"Escape", [](PauseFixture& f) { f.tapKey(eng::Key::Escape); }},
      {"start button",
       [](PauseFixture& f) {
         // The press and the release each get their own frame, so the menu sees the button go down
         // and the pad is idle again for what follows.
         f.input.pressGamepadButton(0, eng::GamepadButton::Start);
         f.run();
         f.input.releaseGamepadButton(0, eng::GamepadButton::Start);
         f.run();
       }},
      {"pause button", [](PauseFixture& f) { f.click(*f.menu().pauseButton); }},
  };
  int expectedOpens = 0;
  for (const Opener& o : openers) {
    SCOPED_TRACE(o.name);
    o.open(*this);
    ++expectedOpens;
    EXPECT_TRUE(shown());
    // The count has to rise by exactly one per opening, so a menu that told its listeners twice
    // would fail here.
    EXPECT_EQ(opens, expectedOpens) << "every open tells its listeners";
    EXPECT_EQ(engine.time().timeScale, 0);
    EXPECT_EQ(selected(), parts.resume);
    EXPECT_FALSE(menu().pauseButton->activeSelf());
    // Thirty frames pass with the scale at 0 and the game time must stay exactly equal, while the
    // click on resume below still has to work.
    const double t = engine.time().time;
    run(30);
    EXPECT_EQ(engine.time().time, t);
    click(*parts.resume);
    EXPECT_FALSE(shown());
    EXPECT_EQ(engine.time().timeScale, 0.8f);
  }
  tapKey(eng::Key::Escape);
  tapKey(eng::Key::Escape);
  EXPECT_FALSE(shown()) << "Escape also closes it";
}

TEST_F(PauseFixture, TheItemsLeaveForTheMenuAndShowTheSlots) {
  tapKey(eng::Key::Escape);
  click(*parts.loadGame);
  EXPECT_TRUE(menu().slots->sceneObject().activeInHierarchy());
  EXPECT_FALSE(menu().items->activeSelf());
  // East goes back one level only: it closes the slot list, and the pause menu around it stays
  // open.
  input.pressGamepadButton(0, eng::GamepadButton::East);
  run();
  input.releaseGamepadButton(0, eng::GamepadButton::East);
  run();
  EXPECT_FALSE(menu().slots->sceneObject().activeSelf()) << "back returns to the items";
  EXPECT_TRUE(shown());

  click(*parts.options);
  EXPECT_EQ(selected(), menu().optionsControl.get());

  click(*parts.mainMenu);
  EXPECT_EQ(engine.scenes().activeScene().name, "MainMenu");
  // Opening the menu had set the scale to 0, and it would carry over into the next scene if
  // leaving did not put it back.
  EXPECT_EQ(engine.time().timeScale, 1) << "the menu starts with time running";
}

TEST_F(PauseFixture, LoadingASlotFromTheMenuResumesTimeAndGoesThroughTheLoadingScene) {
  // The slot is filled first because a free one cannot be loaded; rows are indexed like slots, so
  // rows[2] is this one.
  SaveSlots::save(2, "Level1");
  tapKey(eng::Key::Escape);
  click(*parts.loadGame);
  menu().slots->refresh();
  click(menu().slots->rows[2].load->sceneObject());
  EXPECT_EQ(engine.scenes().activeScene().name, "LoadingScreen");
  EXPECT_EQ(engine.time().timeScale, 1);
  // The key is still there to read because this fixture's LoadingScreen is an empty scene and
  // nothing in it takes the key out.
  EXPECT_EQ(store().getString("sceneToLoad"), "Level1");
}

TEST_F(PauseFixture, QuickSaveAndTheLoadedSlotNotice) {
  tapKey(eng::Key::F5);
  EXPECT_EQ(menu().toast->text, "No quick-save slot is set");
  // Slot 0 is a valid choice, so it must not be treated the same as a missing key.
  store().setInt("quickSaveSlot", 0);
  tapKey(eng::Key::F5);
  EXPECT_EQ(menu().toast->text, "Saved in the quick-save slot");
  EXPECT_EQ(SaveSlots::read(0).scene, "Level1");
  runSeconds(3);
  EXPECT_FALSE(menu().toast->sceneObject().activeSelf());

  // Marks slot 0 as the one being loaded; the menu built by the next Level1 load finds the mark
  // and shows the notice. The text counts from 1, so slot 0 reads as "slot 1".
  SaveSlots::beginLoad(0);
  engine.scenes().loadScene("Level1");
  run(2);
  EXPECT_TRUE(menu().toast->sceneObject().activeSelf());
  EXPECT_EQ(menu().toast->text, "Loaded slot 1, saved 2026-12-24 11:00");
  // The mark is back at -1, so loading the level again would not repeat the notice.
  EXPECT_EQ(store().getInt("slotLoaded_"), -1) << "a slot is restored once";
}

TEST_F(PauseFixture, NothingOpensUnderAnAdvertisement) {
  eng::ads::initialize("1234567", false);
  eng::ads::show("rewardedVideo");
  run();
  // One key press must do one thing: the first Escape is used up by the advertisement, and the
  // second reaches the menu.
  tapKey(eng::Key::Escape);  // closes the advertisement, not the game
  EXPECT_FALSE(shown());
  EXPECT_FALSE(ads.showing());
  tapKey(eng::Key::Escape);
  EXPECT_TRUE(shown());
}

}  // namespace

// The level list, its buttons, the carousel, and the way back from the
// character panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuFixture.h"
#include "engine/audio/SoundManager.h"
#include "engine/core/Templates.h"
#include "engine/menu/FocusKeeper.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "frontend/CharacterSelectMenuController.h"
#include "frontend/LevelSelectItem.h"
#include "frontend/LevelSelectManager.h"
#include "frontend/LevelSelectMenuController.h"
#include "progress/AdsIdentifiers.h"

namespace {

// Tests three additions to the main menu scene: the level list, the carousel and the character
// panel. Each fixture's constructor only stores an extra hook, and the objects come into being
// when openMenu() builds the scene. Settings such as locked or the key "LastLevel" therefore go
// before openMenu(), and the fixture's pointers are usable only after it. Starting a level shows
// up as the key "sceneToLoad" and the fader's state, and later as the scene "LoadingScreen".
constexpr const char* kItemTemplate = "TestLevelItem";

// The list gets its button template by name: LevelItemPrefab holds the same string as the one
// registered here, so the registration has to come before openMenu().
void registerItemTemplate() {
  eng::templates().add(kItemTemplate, [](eng::SceneObject& root) {
    auto& item = root.addComponent<LevelSelectItem>();
    item.LevelImage = &eng::ui::makeImage(root, "Image", {}, {60, 40}, {1, 1, 1, 1});
    item.levelCount = &eng::ui::makeText(root, "Count", "", {}, {60, 20});
    item.levelName = &eng::ui::makeText(root, "Name", "", {}, {60, 20});
    item.levelSubName = &eng::ui::makeText(root, "SubName", "", {}, {60, 20});
    item.lockIcon = &eng::ui::makeRect(root, "Lock", {}, {20, 20}).sceneObject();
  });
}

// Adds a level list panel to the menu. configurations and locked are read anew at each build, so a
// change after openMenu() takes effect only at the next one.
struct LevelListFixture : menutest::MenuFixture {
  LevelSelectManager* list = nullptr;
  eng::SceneObject* container = nullptr;
  int configurations = 5;
  std::vector<int> locked;

  LevelListFixture() {
    // Two different identifiers, so that a test can tell from gameId() which of them a request
    // used.
    adsIdentifiers() = {"1111111", "2222222"};
    ads.options().fill = false;  // the request is made; nothing covers the fade
    registerItemTemplate();
    extra = [this](eng::Engine&, eng::SceneObject& c) {
      auto& panel = eng::ui::makeRect(c, "LevelSelect", {}, {600, 400}).sceneObject();
      list = &panel.addComponent<LevelSelectManager>();
      container = &eng::ui::makeRect(panel, "Items", {}, {600, 300}).sceneObject();
      list->levelSelectMenu = &panel;
      list->levelItemsContainer = container;
      list->LevelItemPrefab = kItemTemplate;
      for (int k = 0; k < configurations; ++k) {
        LevelItemsConfiguration cfg;
        // The prefix marks an entry the manager has not rewritten; the first test looks for it on
        // the levels that get no button.
        cfg.levelName = "designer " + std::to_string(k);
        cfg.subLevelName = "sub " + std::to_string(k);
        cfg.hasSubLevel = k % 2 == 0;
        cfg.isLocked = std::find(locked.begin(), locked.end(), k) != locked.end();
        cfg.levelToLoad = "Level" + std::to_string(k + 1);
        list->levelItemsConfiguration.push_back(cfg);
      }
    };
  }
  // The identifiers are reached through a free function and outlive the fixture, so they are
  // emptied here to keep them out of the next test.
  ~LevelListFixture() override { adsIdentifiers() = {}; }
  // Walks the container's children in order, which the tests take as the order of the levels, and
  // skips children without a LevelSelectItem. The container is set by the build, so this needs
  // openMenu() first.
  std::vector<LevelSelectItem*> buttons() const {
    std::vector<LevelSelectItem*> out;
    for (eng::Transform* t : container->transform().children())
      if (auto* i = t->sceneObject().getComponent<LevelSelectItem>()) out.push_back(i);
    return out;
  }
};

TEST_F(LevelListFixture, TheListShowsTheLevelsReachedSoFar) {
  struct Case {
    int lastLevel;  // -1: absent
    int buttons;
  };
  // LastLevel counts from 0, and the list shows LastLevel + 1 buttons, at most the number of
  // configurations. 2 gives 3 buttons, 9 would give 10 and is cut to 5, and an absent key counts
  // as 0.
  for (Case c : {Case{-1, 1}, Case{0, 1}, Case{2, 3}, Case{9, 5}}) {
    SCOPED_TRACE(c.lastLevel);
    store().deleteKey("LastLevel");
    if (c.lastLevel >= 0) store().setInt("LastLevel", c.lastLevel);
    openMenu();
    const auto b = buttons();
    // An ASSERT, because the loop below indexes b up to this count.
    ASSERT_EQ(static_cast<int>(b.size()), c.buttons);
    for (int k = 0; k < c.buttons; ++k) {
      const std::string n = std::to_string(k + 1);
      EXPECT_EQ(b[k]->levelCount->text, n);
      EXPECT_EQ(b[k]->levelName->text, n);
      EXPECT_EQ(b[k]->levelToLoad, "Level" + n);
      EXPECT_EQ(b[k]->levelSubName->sceneObject().activeSelf(), k % 2 == 0);
      if (k % 2 == 0) {
        EXPECT_EQ(b[k]->levelSubName->text, "Pharaoh" + n);
      }
      // The configuration itself is rewritten, not just the label, and also for odd k, where the
      // sub name is switched off.
      EXPECT_EQ(list->levelItemsConfiguration[k].subLevelName, "Pharaoh" + n);
    }
    for (int k = c.buttons; k < configurations; ++k)
      EXPECT_EQ(list->levelItemsConfiguration[k].levelName, "designer " + std::to_string(k)) << "untouched";
    EXPECT_EQ(list->firstItem.get(), &b[0]->sceneObject());
  }
}

TEST_F(LevelListFixture, ALevelButtonRecordsTheLevelRequestsAnAdAndFades) {
  // The 1 is a position from 0, so it locks the button of Level2. LastLevel 4 then gives all five
  // buttons, and b[1] to b[3] exist.
  locked = {1};
  store().setInt("LastLevel", 4);
  openMenu();
  const auto b = buttons();
  // Taken as a base, so that requests made before the first press do not count.
  const int requests = ads.showRequests();

  // A locked button has to stop before its first side effect: no key is written, no ad is
  // requested and the fader stays out.
  b[1]->loadThisLevel();  // locked
  run();
  EXPECT_FALSE(store().hasKey("actoual_level"));
  EXPECT_FALSE(store().hasKey("sceneToLoad"));
  EXPECT_EQ(ads.showRequests(), requests);
  EXPECT_EQ(faderState(), "Fader Out");
  EXPECT_TRUE(b[1]->lockIcon->activeSelf());
  EXPECT_FALSE(b[2]->lockIcon->activeSelf());

  b[3]->levelName->setText("four");  // a label that is not a number starts nothing
  b[3]->loadThisLevel();
  EXPECT_FALSE(store().hasKey("actoual_level"));
  EXPECT_TRUE(log.contains("the label 'four' is not a level number"));

  // The button at index 2 carries the label 3. The recorded number comes from that label and the
  // scene name from levelToLoad, so the two can differ if only one is changed.
  b[2]->loadThisLevel();
  EXPECT_EQ(store().getInt("actoual_level"), 3);
  EXPECT_EQ(ads.showRequests(), requests + 1);
  EXPECT_EQ(ads.gameId(), "2222222") << "the level buttons use the main identifier";
  EXPECT_EQ(store().getString("sceneToLoad"), "Level3");
  EXPECT_EQ(faderState(), "Fader In");
  runSeconds(1.1f);
  EXPECT_EQ(engine.scenes().activeScene().name, "LoadingScreen");
}

TEST_F(LevelListFixture, OpeningTheListFocusesLevelOneAndClicksWhenThereIsASoundManager) {
  store().setInt("LastLevel", 2);
  // inner copies the old hook before the assignment replaces it. Calling extra from inside the new
  // hook would call the new hook itself without end.
  extra = [this, inner = extra](eng::Engine& e, eng::SceneObject& c) {
    inner(e, c);
    list->sceneObject().addComponent<eng::menu::FocusKeeper>();
  };
  openMenu();
  // Drops the sounds of the menu's own start, so that the count covers openLevelSelect() alone.
  clearPlays();
  list->openLevelSelect();
  run();
  EXPECT_EQ(eng::EventSystem::current()->currentSelectedGameObject(), list->firstItem.get());
  EXPECT_EQ(plays("click"), 1);

  engine.destroy(&eng::SoundManager::instance->sceneObject());
  run();
  list->openLevelSelect();  // silent, and nothing else breaks
  list->closeLevelSelect();
  run();
  EXPECT_EQ(eng::EventSystem::current()->currentSelectedGameObject(), list->firstItem.get());
}

TEST_F(LevelListFixture, WithoutLevelSelectionThePanelGoes) {
  extra = [this, inner = extra](eng::Engine& e, eng::SceneObject& c) {
    inner(e, c);
    // Set after inner(), which creates the list, and still inside the build, so the manager finds
    // it when it starts.
    list->hasLevelSelection = false;
  };
  openMenu();
  EXPECT_EQ(engine.find("LevelSelect"), nullptr);
}

// Puts a carousel of three entries on the menu's canvas. Title, description and sprite name are
// all made from the scene name, so one text is enough to tell which entry is shown.
struct CarouselFixture : menutest::MenuFixture {
  LevelSelectMenuController* carousel = nullptr;
  CarouselFixture() {
    extra = [this](eng::Engine&, eng::SceneObject& c) {
      carousel = &c.addComponent<LevelSelectMenuController>();
      carousel->LevelTitleText = &eng::ui::makeText(c, "Title", "", {}, {100, 20});
      carousel->LevelDescriptionText = &eng::ui::makeText(c, "Description", "", {}, {100, 20});
      carousel->LevelImage = &eng::ui::makeImage(c, "Picture", {}, {100, 60}, {1, 1, 1, 1});
      for (const char* s : {"DungeonRun", "Level1", "Level2"})
        carousel->AllLevelsData.push_back({std::string("Title ") + s, std::string("About ") + s, s,
                                           std::make_shared<eng::Sprite>(s, 2, 2)});
    };
  }
};

TEST_F(CarouselFixture, NextStepsInARingAndPlayStartsTheShownEntry) {
  openMenu();
  EXPECT_EQ(carousel->LevelTitleText->text, "Title DungeonRun");
  EXPECT_EQ(carousel->LevelImage->sprite->name, "DungeonRun");
  EXPECT_EQ(carousel->currentSelectedLevelCount(), 1);
  clearPlays();
  // DungeonRun is shown at the start, so three steps give Level1, Level2 and DungeonRun again, and
  // the counter is back at 1 instead of reaching 4.
  for (const char* s : {"Level1", "Level2", "DungeonRun"}) {
    carousel->ChangeLevel();
    EXPECT_EQ(carousel->LevelDescriptionText->text, std::string("About ") + s);
  }
  EXPECT_EQ(plays("click"), 3);
  EXPECT_EQ(carousel->currentSelectedLevelCount(), 1);
  carousel->PlayLevel();
  EXPECT_EQ(store().getString("sceneToLoad"), "DungeonRun");
  EXPECT_EQ(store().getInt("slotLoaded_"), -1);
  EXPECT_EQ(faderState(), "Fader In");
}

// Places the character panel on the same canvas as the main menu, whose way back has to refresh
// it. The models are plain objects named after their entries.
struct CharacterBackFixture : menutest::MenuFixture {
  CharacterSelectMenuController* chars = nullptr;
  CharacterBackFixture() {
    extra = [this](eng::Engine& e, eng::SceneObject& c) {
      chars = &c.addComponent<CharacterSelectMenuController>();
      chars->CharacterNameText = &eng::ui::makeText(c, "Name", "", {}, {100, 20});
      chars->SelectButtonText = &eng::ui::makeText(c, "Select", "", {}, {100, 20});
      for (const char* n : {"gunner", "engineer", "flammer"}) chars->AllCharacters.push_back({n, &e.createObject(n)});
    };
  }
};

TEST_F(CharacterBackFixture, BackFromTheCharacterPanelShowsTheStoredSoldierAgain) {
  store().setString("CurrentSelectedCharacter", "flammer");
  openMenu();
  EXPECT_EQ(chars->CharacterNameText->text, "flammer");
  menu->FromMainMenuToCharMenu();
  // flammer is the last of three entries, so one step wraps round to the first.
  chars->SelectNextCharacter();  // browsed to gunner, not confirmed
  EXPECT_EQ(chars->CharacterNameText->text, "gunner");
  clearPlays();
  menu->FromCharMenuToMainMenu();
  EXPECT_EQ(state(), "CharMenuToMainMenu");
  EXPECT_EQ(chars->CharacterNameText->text, "flammer");
  EXPECT_EQ(chars->SelectButtonText->text, "Selected");
  EXPECT_EQ(plays("click"), 2) << "the panel's show and the button's own click";
  // Browsing changed only what was shown; the stored name was not touched, which is why the way
  // back could restore it.
  EXPECT_EQ(store().getString("CurrentSelectedCharacter"), "flammer");
}

}  // namespace

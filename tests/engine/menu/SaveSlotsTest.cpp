// Save slots in the store and the load slot panel over them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/menu/LoadSlotPanel.h"
#include "engine/menu/SaveSlots.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace {
using eng::menu::SaveSlots;

// Saves, reads and loads slots directly, then does the same through the load slot panel. Both
// sides meet in the key store: a slot keeps its scene and time, quickSaveSlot picks where quick
// saves go, and slotLoaded_ with sceneToLoad pass a chosen slot on to the loading scene. A fixed
// clock makes the saved times predictable, and the destructor clears it because it outlives the
// fixture.
struct SlotsFixture : gametest::GameFixture {
  SlotsFixture() {
    SaveSlots::clock() = [] { return std::string("2026-12-24 10:30"); };
  }
  ~SlotsFixture() override { SaveSlots::clock() = nullptr; }
};

TEST_F(SlotsFixture, SlotsKeepTheSceneAndTimeAndQuickSavesGoWhereTheKeySays) {
  EXPECT_FALSE(SaveSlots::read(1).used());
  EXPECT_TRUE(SaveSlots::save(1, "Level2"));
  EXPECT_EQ(SaveSlots::read(1).scene, "Level2");
  EXPECT_EQ(SaveSlots::read(1).savedAt, "2026-12-24 10:30");

  struct Case {
    int quickSaveSlot;  // -2: the key is absent
    bool saved;
  };
  // The refused values are an absent key, -1, and kSlotCount, which is one past the last slot; 3
  // is in range and saves.
  for (Case c : {Case{-2, false}, Case{-1, false}, Case{SaveSlots::kSlotCount, false}, Case{3, true}}) {
    SCOPED_TRACE(c.quickSaveSlot);
    store().deleteKey("quickSaveSlot");
    if (c.quickSaveSlot != -2) store().setInt("quickSaveSlot", c.quickSaveSlot);
    log.clear();
    EXPECT_EQ(SaveSlots::quickSave("Level4"), c.saved);
    // The log message and the save exclude each other: a refused quick save has to say why, and a
    // good one must not.
    EXPECT_EQ(log.contains("names no slot"), !c.saved);
  }
  EXPECT_EQ(SaveSlots::read(3).scene, "Level4");
  // Indexes outside the range are refused on saving and read as an unused slot.
  EXPECT_FALSE(SaveSlots::save(-1, "x"));
  EXPECT_FALSE(SaveSlots::read(99).used());
}

TEST_F(SlotsFixture, LoadingASlotHandsItsSceneToTheLoadingScene) {
  SaveSlots::save(2, "Level3");
  // Written beforehand so the check after the failed load can tell an untouched key from a changed
  // one.
  store().setInt("slotLoaded_", -1);
  EXPECT_FALSE(SaveSlots::beginLoad(0)) << "a free slot loads nothing";
  EXPECT_EQ(store().getInt("slotLoaded_"), -1);
  EXPECT_FALSE(store().hasKey("sceneToLoad"));
  EXPECT_TRUE(SaveSlots::beginLoad(2));
  EXPECT_EQ(store().getInt("slotLoaded_"), 2);
  EXPECT_EQ(store().getString("sceneToLoad"), "Level3");
  EXPECT_EQ(SaveSlots::loadedSlot(), 2);
  // Clearing makes loadedSlot() return -1, the same value that stands for no slot.
  SaveSlots::clearLoadedSlot();
  EXPECT_EQ(SaveSlots::loadedSlot(), -1);
}

// Adds a level scene holding the panel, with `saving` choosing whether rows get save buttons and
// `listen` whether loads are recorded in `loads`. Tests fill the store before build(), so the
// panel finds the slots when it is made.
struct PanelFixture : SlotsFixture {
  eng::menu::LoadSlotPanel* panel = nullptr;
  std::vector<std::string> loads;
  void build(bool saving, bool listen) {
    engine.scenes().addScene("LoadingScreen", [](eng::Engine&) {});
    // The flags are captured by value because the scene list keeps the builder after build() has
    // returned.
    engine.scenes().addScene("Level1", [this, saving, listen](eng::Engine& e) {
      e.createObject("EventSystem").addComponent<eng::EventSystem>();
      auto& canvas = eng::ui::makeCanvas(e, "Canvas", {800, 600}).sceneObject();
      panel = &eng::menu::buildLoadSlotPanel(canvas, {0, 0}, saving);
      if (listen) panel->onLoad.addListener([this](const std::string& s) { loads.push_back(s); });
    });
    engine.scenes().loadScene("Level1");
    run(2);
  }
};

TEST_F(PanelFixture, RowsShowTheSlotsAndOnlyUsedOnesCanBeLoaded) {
  // Makes row 0 the quick-save row, which is captioned "Quick save" instead of a number. Other
  // rows count from 1, so row 1 reads "Slot 2".
  store().setInt("quickSaveSlot", 0);
  SaveSlots::save(1, "Level2");
  build(true, true);
  ASSERT_EQ(panel->rows.size(), std::size_t(SaveSlots::kSlotCount));
  EXPECT_EQ(panel->rows[0].caption->text, "Quick save: empty");
  EXPECT_EQ(panel->rows[1].caption->text, "Slot 2: Level2, 2026-12-24 10:30");
  EXPECT_FALSE(panel->rows[0].load->interactable);
  EXPECT_TRUE(panel->rows[1].load->interactable);

  click(panel->rows[3].save->sceneObject());
  EXPECT_EQ(SaveSlots::read(3).scene, "Level1") << "saving stores the running scene";
  EXPECT_EQ(panel->rows[3].caption->text, "Slot 4: Level1, 2026-12-24 10:30");

  // Slot 0 is still empty and its button is not interactable, so the click must not reach the
  // listener.
  click(panel->rows[0].load->sceneObject());
  EXPECT_TRUE(loads.empty());
  click(panel->rows[1].load->sceneObject());
  // The listener gets the name of the loading scene, not of the level; the level itself, Level2,
  // travels in the store.
  EXPECT_EQ(loads, std::vector<std::string>{"LoadingScreen"});
  EXPECT_EQ(store().getString("sceneToLoad"), "Level2");
  EXPECT_EQ(store().getInt("slotLoaded_"), 1);
}

TEST_F(PanelFixture, WithoutAListenerThePanelGoesToTheLoadingSceneItself) {
  SaveSlots::save(0, "Level5");
  build(false, false);
  // Built with saving off, a row holds a null save button, so code that uses it has to check
  // first.
  EXPECT_EQ(panel->rows[0].save.get(), nullptr);
  // With nobody listening to onLoad, the panel has to change the scene itself, and the switch is
  // looked for after one more run().
  panel->LoadSlot(0);
  run();
  EXPECT_EQ(engine.scenes().activeScene().name, "LoadingScreen");
}

}  // namespace

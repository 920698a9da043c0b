// The pause menu's captions, and the scene shortcut scripts.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "frontend/PauseMenuOptions.h"
#include "frontend/SceneShortcuts.h"

namespace {

// Checks the pause menu's help captions and three small scripts that load scenes. The caption
// tests need no scene: the constructor builds the panel directly and runs a frame, after which
// Init() and the hover calls are compared with the two texts and the options container. The
// shortcut tests boot a scene holding one script and compare the names of the scenes loaded
// afterwards, in order.
struct PauseHelpFixture : gametest::GameFixture {
  PauseMenuOptions* options = nullptr;
  eng::SceneObject* container = nullptr;
  PauseHelpFixture() {
    auto& canvas = eng::ui::makeCanvas(engine, "Pause", {800, 600}).sceneObject();
    options = &canvas.addComponent<PauseMenuOptions>();
    options->SelectedItemText = &eng::ui::makeText(canvas, "Item", "", {0, 100}, {300, 30});
    options->SelectedItemInfoText = &eng::ui::makeText(canvas, "Info", "", {0, 60}, {300, 30});
    container = &eng::ui::makeRect(canvas, "Options", {0, -100}, {300, 100}).sceneObject();
    options->OptionsContainer = container;
    run();
  }
  // Compares all three outputs at once, so a step that should change only one of them also proves
  // that the other two stayed.
  void expect(const std::string& item, const std::string& info, bool shown) {
    EXPECT_EQ(options->SelectedItemText->text, item);
    EXPECT_EQ(options->SelectedItemInfoText->text, info);
    EXPECT_EQ(container->activeSelf(), shown);
  }
};

TEST_F(PauseHelpFixture, HoversShowTheItemsHelpAndTheOptionsPanelOnlyForOptions) {
  struct Step {
    std::optional<std::string> hover;  // nullopt: Init
    // Chooses between Init() and a hover. A missing name cannot decide it alone, since one step
    // hovers with nullopt and expects an empty item text.
    bool isInit;
    const char* item;
    const char* info;
    bool shown;
  };
  // The steps build on each other, so their order is part of the test. An unknown name replaces
  // only the item text: step 4, "Quit", keeps the help text and the open panel that step 3,
  // "Options", left behind.
  const Step steps[] = {
      {std::nullopt, true, "Resume", "Resumes the Game.", false},
      {"Options", false, "Options", "Change graphics Options.", true},
      {"Main Menu", false, "Main Menu", "Go back to Main Menu.", false},
      {"Options", false, "Options", "Change graphics Options.", true},
      {"Quit", false, "Quit", "Change graphics Options.", true},     // not an item: the rest stays
      {"options", false, "options", "Change graphics Options.", true},  // case matters
      {std::nullopt, false, "", "Change graphics Options.", true},   // no name at all
      {"Load Game", false, "Load Game", "Load previously Saved Game.", false},
      {"Options", false, "Options", "Change graphics Options.", true},
      {std::nullopt, true, "Resume", "Resumes the Game.", false},    // opening again resets
      {"Resume", false, "Resume", "Resumes the Game.", false},
  };
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    const Step& s = steps[i];
    if (s.isInit)
      options->Init();
    else
      options->OnHoverTextChange(s.hover);
    expect(s.item, s.info, s.shown);
  }
}

// Registers the scenes the scripts go to and records the name of each scene loaded, in order.
struct ShortcutFixture : gametest::GameFixture {
  std::vector<std::string> loaded;
  ShortcutFixture() {
    for (const char* name : {"MainMenu", "one", "two"}) engine.scenes().addScene(name, [](eng::Engine&) {});
    engine.scenes().sceneLoaded.addListener([this](const eng::SceneInfo& s) { loaded.push_back(s.name); });
  }
  // Loads a scene with a single Script, gives it one frame and returns it. The script must still
  // be in the scene after that frame, because the result of the lookup is dereferenced.
  template <class Script>
  Script& sceneWith() {
    engine.scenes().addScene("Boot", [](eng::Engine& e) { e.createObject("Shortcut").addComponent<Script>(); });
    engine.scenes().loadScene("Boot");
    run();
    // Drops "Boot" itself, so that the list holds only loads that come after the first frame.
    loaded.clear();
    return *engine.findObjectOfType<Script>();
  }
};

TEST_F(ShortcutFixture, SceanMovmentGoesToOneAndLogsClickOnce) {
  sceneWith<SceanMovment>();
  // One load needs fewer frames; the others give a script that repeats itself time to add a second
  // "one" or a second log line.
  run(3);
  EXPECT_EQ(loaded, std::vector<std::string>{"one"});
  EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(), "click"), 1);
}

TEST_F(ShortcutFixture, LoadSceneReachesTheMainMenuAfterTheFirstFrame) {
  sceneWith<loadScene>();
  // sceneWith() has used up the first frame, so the main menu arrives in this one.
  run();
  EXPECT_EQ(loaded, std::vector<std::string>{"MainMenu"});
  EXPECT_EQ(engine.scenes().activeScene().name, "MainMenu");
}

TEST_F(ShortcutFixture, CeanmoveWaitsForItsButtons) {
  ceanmove& m = sceneWith<ceanmove>();
  run(2);
  EXPECT_TRUE(loaded.empty()) << "ceanmove does nothing by itself";
  m.scean2();
  run();
  EXPECT_EQ(engine.scenes().activeScene().name, "two");
  // m belonged to "Boot", which the load of "two" has replaced, so the second press uses a new
  // ceanmove in the current scene.
  engine.createObject("Buttons").addComponent<ceanmove>().scean1();
  run();
  // Comparing the whole list checks the order and also rules out any additional load.
  EXPECT_EQ(loaded, (std::vector<std::string>{"two", "one"}));
}

}  // namespace

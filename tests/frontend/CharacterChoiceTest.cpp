// Character selection: the panel's ring and its stored choice, turning the
// model by dragging, and the level's soldier pairs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "frontend/CharacterSelectMenuController.h"
#include "frontend/ChoiseCharcter.h"
#include "frontend/UIObjRotation.h"

namespace {

// Drives the character panel and the level's soldier script in a running engine, with the key
// "CurrentSelectedCharacter" in the store as the link between them. open() registers a "Menu"
// scene that builds the panel and one model per name, then loads it; a test calls the panel's
// methods and compares texts, active models and the store. panel and meshes point into the scene
// of the latest open(), so they need that call first. The drag and level-pair tests put their
// objects straight into the engine instead.
struct PanelFixture : gametest::GameFixture {
  CharacterSelectMenuController* panel = nullptr;
  std::vector<eng::SceneObject*> meshes;

  void open(const std::vector<std::string>& names) {
    engine.scenes().addScene("Menu", [this, names](eng::Engine& e) {
      // A second open() in the same test would otherwise leave the earlier scene's pointers here,
      // and expectShown() would read them.
      meshes.clear();
      auto& canvas = eng::ui::makeCanvas(e, "Canvas", {800, 600}).sceneObject();
      panel = &canvas.addComponent<CharacterSelectMenuController>();
      panel->CharacterNameText = &eng::ui::makeText(canvas, "Name", "", {0, 100}, {200, 30});
      panel->SelectButtonText = &eng::ui::makeText(canvas, "Select", "", {0, -100}, {200, 30});
      for (const std::string& n : names) {
        auto& m = e.createObject("Soldier " + n);
        meshes.push_back(&m);
        panel->AllCharacters.push_back({n, &m});
      }
    });
    engine.scenes().loadScene("Menu");
    run(2);
  }
  // The shown name, its caption, and which model is on.
  void expectShown(const std::string& name, const char* caption) {
    EXPECT_EQ(panel->CharacterNameText->text, name);
    EXPECT_EQ(panel->SelectButtonText->text, caption);
    int on = 0;
    for (eng::SceneObject* m : meshes)
      if (m->activeSelf()) {
        ++on;
        EXPECT_EQ(m->name(), "Soldier " + name);
      }
    // Needed beside the name check, which runs only for active models and would pass with none on.
    EXPECT_EQ(on, 1);
  }
};

TEST_F(PanelFixture, BrowsingIsARingAndOnlySelectStoresTheChoice) {
  open({"gunner", "engineer", "flammer"});
  expectShown("gunner", "Selected");  // nothing stored: entry 0 counts as stored
  EXPECT_FALSE(store().hasKey("CurrentSelectedCharacter"));
  panel->SelectNextCharacter();
  expectShown("engineer", "Select");
  panel->SelectCharacter();
  expectShown("engineer", "Selected");
  EXPECT_EQ(store().getString("CurrentSelectedCharacter"), "engineer");
  panel->SelectNextCharacter();
  expectShown("flammer", "Select");
  panel->SelectNextCharacter();
  expectShown("gunner", "Select");  // past the last entry the ring starts again
  panel->GetCharacter();  // back to the main panel: the stored soldier again
  expectShown("engineer", "Selected");
  // engineer sits at index 1 of the list, while the counter reads 2 once it is shown.
  EXPECT_EQ(panel->currentSelectedCharCount(), 2);

  open({"gunner", "engineer", "flammer"});  // the next visit
  expectShown("engineer", "Selected");
}

TEST_F(PanelFixture, AStoredNameTheListLacksShowsTheEntryAtTheCounter) {
  store().setString("CurrentSelectedCharacter", "pirate");
  open({"gunner", "engineer"});
  // gunner is entry 0 here too, but a stored name exists and differs from it, so the caption is
  // not "Selected" as it is with an empty store.
  expectShown("gunner", "Select");
}

TEST_F(PanelFixture, AnEmptyListOrAShortLevelListShowsNothingAndBreaksNothing) {
  open({});
  panel->SelectNextCharacter();
  panel->SelectCharacter();
  EXPECT_EQ(panel->CharacterNameText->text, "");
  EXPECT_EQ(store().getString("CurrentSelectedCharacter", "none"), "");

  store().setString("CurrentSelectedCharacter", "sniper");
  auto& level = engine.createObject("Level");
  auto& choice = level.addComponent<ChoiseCharcter>();
  auto& only = engine.createObject("Only");
  only.setActive(false);
  // Both slots hold the same object, so its state tells whether either entry was switched on.
  choice.Characters = {&only, &only};  // two of the sixteen
  run(2);
  EXPECT_FALSE(only.activeSelf());
  store().setString("CurrentSelectedCharacter", "gunner");
  // The component has already had two frames, so it must read the store again later to switch this
  // soldier on.
  run();
  EXPECT_TRUE(only.activeSelf());
}

TEST_F(PanelFixture, DraggingTurnsTheModelFromTheSecondFrameOfThePress) {
  struct Case {
    int rotType;
    bool designerFlag;
    float expectedYaw;
  };
  // The drag of 30 pixels to the right gives a yaw of -30, one degree per pixel with the sign
  // turned. Type 1 turns although the flag is false, type 0 stays although it is true, and type 2
  // follows the flag.
  for (Case c : {Case{1, false, -30}, Case{0, true, 0}, Case{2, true, -30}, Case{2, false, 0}}) {
    SCOPED_TRACE(c.rotType);
    auto& model = engine.createObject("Model");
    auto& rot = engine.createObject("Rotator").addComponent<UIObjRotation>();
    rot.RotationX = &model;
    rot.rotType = c.rotType;
    rot.CanRotationSoldier = c.designerFlag;
    input.moveMouse({300, 300});
    run();
    input.pressMouse(0);
    run();  // the press frame turns nothing
    EXPECT_NEAR(model.transform().localEulerAngles().y, 0, 1e-3);
    input.moveMouse({330, 300});
    run();
    input.releaseMouse(0);
    run();
    const float yaw = model.transform().localEulerAngles().y;
    // A turn of -30 may be reported as 330; 330 - 360 brings it back to -30.
    EXPECT_NEAR(yaw > 180 ? yaw - 360 : yaw, c.expectedYaw, 1e-3);
    engine.destroy(&model);
    engine.destroy(&rot.sceneObject());
    run();
  }
}

TEST_F(PanelFixture, ALevelSwitchesOnTheStoredSoldiersPairAndNothingElse) {
  // Runs one step past the last name, and that step stands for a name outside the list. Name k
  // owns objects 2k and 2k + 1, so k = 3 expects 6 and 7.
  for (std::size_t k = 0; k <= ChoiseCharcter::kNames.size(); ++k) {
    const bool outside = k == ChoiseCharcter::kNames.size();
    const std::string name = outside ? "Sniper" : std::string(ChoiseCharcter::kNames[k]);
    SCOPED_TRACE(name);
    store().setString("CurrentSelectedCharacter", name);
    auto& root = engine.createObject("Level");
    auto& choice = root.addComponent<ChoiseCharcter>();
    std::vector<eng::SceneObject*> objs;
    for (int i = 0; i < 16; ++i) {
      objs.push_back(&engine.createObject("Part", &root.transform()));
      objs.back()->setActive(false);
      choice.Characters.push_back(objs.back());
    }
    objs[0]->setActive(true);  // another soldier's object, on from the start
    run();
    for (int i = 0; i < 16; ++i) {
      const bool pair = !outside && (i == int(2 * k) || i == int(2 * k + 1));
      // Object 0 is expected on in each round: the script switches a pair on but leaves other
      // objects as they were.
      EXPECT_EQ(objs[i]->activeSelf(), pair || i == 0) << i;
    }
    engine.destroy(&root);
    run();
  }
}

}  // namespace

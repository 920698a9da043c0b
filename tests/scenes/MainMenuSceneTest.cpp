// The game's main menu scene: each of the fourteen moves leaves exactly its
// target panel shown (and usable), and the gameplay sliders show the stored
// values on a fresh install and after a restart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixture.h"
#include "MainMenuMoveCalls.h"
#include "content/GameScenes.h"
#include "content/MainMenuMoves.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "frontend/BrightnessEffect.h"
#include "frontend/GameplayMenuController.h"
#include "frontend/MainMenuController.h"

namespace {

const char* const kPanels[] = {"Main", "Start", "LevelSelect", "LoadSlot", "Character", "Options", "Gameplay", "Graphics"};

// The moves (indices into mainMenuMoves()) that reach each panel from the main one.
std::vector<std::size_t> routeTo(const std::string& panel) {
  if (panel == "Main") return {};
  if (panel == "Start") return {0};
  if (panel == "LevelSelect") return {0, 2};
  if (panel == "LoadSlot") return {0, 4};
  if (panel == "Character") return {6};
  if (panel == "Options") return {8};
  if (panel == "Gameplay") return {8, 10};
  return {8, 12};
}

struct MenuScene : gametest::GameFixture {
  MenuScene() {
    engine.addSystem<eng::RenderSystem>();
    content::registerGameScenes(engine, {});
  }
  MainMenuController& open() {
    engine.scenes().loadScene("MainMenu");
    run(2);
    return *engine.findObjectOfType<MainMenuController>();
  }
  // Walks from the main panel to `name` through the buttons' calls, each move finished.
  void goTo(MainMenuController& menu, const std::string& name) {
    for (std::size_t step : routeTo(name)) {
      menutest::moveCalls()[step](menu);
      runSeconds(content::kPanelMoveSeconds + 0.05f);
    }
  }
  eng::SceneObject& panel(const char* name) { return engine.find("Menu")->transform().find(name)->sceneObject(); }
  void expectOnlyShown(const std::string& name) {
    for (const char* p : kPanels) {
      SCOPED_TRACE(p);
      eng::SceneObject& o = panel(p);
      EXPECT_EQ(o.activeSelf(), name == p);
      if (name == p) {
        EXPECT_EQ(o.getComponent<eng::CanvasGroup>()->alpha, 1);
      }
    }
  }
};

TEST_F(MenuScene, EachMoveLeavesItsTargetPanelAloneOnScreen) {
  const auto& ops = menutest::moveCalls();
  const auto& moves = content::mainMenuMoves();
  ASSERT_EQ(moves.size(), ops.size());
  for (std::size_t i = 0; i < moves.size(); ++i) {
    SCOPED_TRACE(moves[i].state);
    MainMenuController& menu = open();
    expectOnlyShown("Main");
    goTo(menu, moves[i].from);
    expectOnlyShown(moves[i].from);
    clearPlays();
    ops[i](menu);
    // Back from the character panel the panel shows the stored soldier again, with its own click.
    EXPECT_EQ(plays("click"), moves[i].from == "Character" ? 2 : 1);
    runSeconds(content::kPanelMoveSeconds + 0.05f);
    expectOnlyShown(moves[i].to);
    EXPECT_EQ(engine.find("Menu")->transform().find("Stage")->sceneObject().activeSelf(), moves[i].to == "Character");
  }
}

// Escape and a gamepad's B take each panel's Back button; on the main panel, which has none, they do
// nothing, and a press while a panel is still sliding in is ignored.
TEST_F(MenuScene, EscapeAndGamepadBGoBackFromEachPanel) {
  const auto& moves = content::mainMenuMoves();
  bool gamepad = false;
  for (const content::PanelMove& m : moves) {
    if (m.forward) continue;
    SCOPED_TRACE(m.state);
    MainMenuController& menu = open();
    goTo(menu, m.from);
    expectOnlyShown(m.from);
    clearPlays();
    if (gamepad) {
      input.pressGamepadButton(0, eng::GamepadButton::East);
      run();
      input.releaseGamepadButton(0, eng::GamepadButton::East);
      run();
    } else {
      tapKey(eng::Key::Escape);
    }
    gamepad = !gamepad;
    EXPECT_GE(plays("click"), 1);
    runSeconds(content::kPanelMoveSeconds + 0.05f);
    expectOnlyShown(m.to);
  }
  MainMenuController& menu = open();
  tapKey(eng::Key::Escape);
  runSeconds(content::kPanelMoveSeconds + 0.05f);
  expectOnlyShown("Main");
  // Escape pressed while the level list is still sliding in.
  goTo(menu, "Start");
  menutest::moveCalls()[2](menu);
  run(3);
  tapKey(eng::Key::Escape);
  runSeconds(content::kPanelMoveSeconds + 0.05f);
  expectOnlyShown("LevelSelect");
}

TEST_F(MenuScene, TheSlidersShowOneOnAFreshInstallAndTheStoredValuesAfterARestart) {
  open();
  auto* gameplay = engine.findObjectOfType<GameplayMenuController>();
  ASSERT_NE(gameplay, nullptr);
  EXPECT_EQ(gameplay->BrightnessSlider->value(), 1);
  EXPECT_EQ(gameplay->ContrastSlider->value(), 1);
  EXPECT_EQ(gameplay->SoundSlider->value(), 1);
  gameplay->BrightnessSlider->setValue(0.6f);
  gameplay->ContrastSlider->setValue(1.2f);
  gameplay->SoundSlider->setValue(0.4f);

  restart();
  open();
  gameplay = engine.findObjectOfType<GameplayMenuController>();
  EXPECT_EQ(gameplay->BrightnessSlider->value(), 0.6f);
  EXPECT_EQ(gameplay->ContrastSlider->value(), 1.2f);
  EXPECT_EQ(gameplay->SoundSlider->value(), 0.4f);
  // Any other scene's camera renders with the stored choice too.
  engine.scenes().loadScene("Level3");
  run(2);
  auto* effect = eng::Camera::main(engine)->sceneObject().getComponent<BrightnessEffect>();
  EXPECT_EQ(effect->getFloat("_Brightness"), 0.6f);
  EXPECT_EQ(effect->getFloat("_Contrast"), 1.2f);
}

}  // namespace

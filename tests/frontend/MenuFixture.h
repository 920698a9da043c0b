/*
 * Registers the menu scene and its target scenes in the constructor, but makes the menu's objects
 * only when openMenu() loads the scene and build() runs. state() and faderState() follow pointers
 * set by build(), so they need openMenu() first. The list of move names ties the parts together:
 * it supplies the animator's states, the controller's fields and the names the tests expect. Tests
 * and derived fixtures add their own objects through the extra hook.
 */
#pragma once
// A small main menu for the front end's tests: a canvas with the
// MainMenuController, an animator whose states are the fourteen panel moves
// (empty clips: the tests read which state plays), the screen fader with
// the Fader script, an event system, and the scenes the menu leads to.
#include <memory>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/anim/Animator.h"
#include "engine/menu/ScreenFader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiFactory.h"
#include "frontend/Fader.h"
#include "frontend/MainMenuController.h"

namespace menutest {

// The order matters, since build() and the tests use the position of a name. The static inside an
// inline function is one list shared by all files that include this header.
inline const std::vector<std::string>& moveNames() {
  static const std::vector<std::string> names = {
      "MainMenuToStartMenu",      "StartMenuToMainMenu",       "StartMenuToLevelSelectMenu",
      "LevelSelectMenuToStartMenu", "StartMenuToLoadSlotMenu", "LoadSlotMenuToStartMenu",
      "MainMenuToCharMenu",       "CharMenuToMainMenu",        "MainMenuToOptionsMenu",
      "OptionsMenuToMainMenu",    "OptionsMenuToGameplayMenu", "GameplayMenuToOptionsMenu",
      "OptionsMenuToGraphicsMenu", "GraphicsMenuToOptionsMenu"};
  return names;
}

struct MenuFixture : gametest::GameFixture {
  MainMenuController* menu = nullptr;
  eng::Animator* animator = nullptr;
  eng::SceneObject* canvas = nullptr;
  eng::SceneObject* fader = nullptr;
  // Runs inside the menu scene's build, after the menu exists.
  std::function<void(eng::Engine&, eng::SceneObject& canvas)> extra;
  // Copied into the controller by build(), like newGameScene, so both are set before openMenu().
  bool useLevelSelect = true;
  std::string newGameScene;

  MenuFixture() {
    // Empty scenes are enough here: the tests look only at the name of the active scene.
    for (const char* s : {"LoadingScreen", "Level1", "Level2", "Level3", "DungeonRun"})
      engine.scenes().addScene(s, [](eng::Engine&) {});
    engine.scenes().addScene("MainMenu", [this](eng::Engine& e) { build(e); });
  }

  void build(eng::Engine& e) {
    e.createObject("EventSystem").addComponent<eng::EventSystem>();
    canvas = &eng::ui::makeCanvas(e, "Canvas", {800, 600}).sceneObject();
    auto controller = std::make_shared<eng::AnimatorController>("Menu buttons");
    auto& base = controller->addLayer("Base");
    // The state tests expect before the first move. It is not in moveNames(), so no controller
    // field leads back to it.
    base.addState("Main");
    for (const std::string& n : moveNames()) base.addState(n);
    animator = &canvas->addComponent<eng::Animator>(controller);
    menu = &canvas->addComponent<MainMenuController>();
    menu->MenuButtonsAnimator = animator;
    menu->UseLevelSelectMenu = useLevelSelect;
    menu->newGameSceneName = newGameScene;
    menu->quickSaveSlotID = 3;
    menu->ButtonClickSFX = "Click";
    menu->MainMenuSFX = "MenuTheme";
    // Must keep the order of moveNames(). The loop below runs to the number of names without
    // checking this array, so a name added there needs its field here.
    std::string* fields[] = {&menu->MainMenuToStartMenu,      &menu->StartMenuToMainMenu,
                             &menu->StartMenuToLevelSelectMenu, &menu->LevelSelectMenuToStartMenu,
                             &menu->StartMenuToLoadSlotMenu,  &menu->LoadSlotMenuToStartMenu,
                             &menu->MainMenuToCharMenu,       &menu->CharMenuToMainMenu,
                             &menu->MainMenuToOptionsMenu,    &menu->OptionsMenuToMainMenu,
                             &menu->OptionsMenuToGameplayMenu, &menu->GameplayMenuToOptionsMenu,
                             &menu->OptionsMenuToGraphicsMenu, &menu->GraphicsMenuToOptionsMenu};
    for (std::size_t i = 0; i < moveNames().size(); ++i) *fields[i] = moveNames()[i];
    // Runs after the controller's fields are filled, so a hook can override them, and before the
    // fader, which is added to the canvas last.
    if (extra) extra(e, *canvas);
    fader = &eng::menu::buildScreenFader(*canvas, 0);
    fader->addComponent<Fader>();
  }

  void openMenu() {
    engine.scenes().loadScene("MainMenu");
    run(2);
  }
  std::string state() const { return std::string(animator->currentState().name); }
  std::string faderState() const {
    return std::string(fader->getComponent<eng::Animator>()->currentState().name);
  }
};

}  // namespace menutest

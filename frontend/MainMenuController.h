#pragma once
// The main menu's buttons call this script. It keeps no record of which
// panel is open: each button names a move between panels, which is a state
// of the menu-buttons animation controller; the script plays it at once and
// then the click sound. The few buttons that do more than move (new game,
// back from the character panel, quit) do that too. At start-up it makes
// sure the sound manager exists, records the quick-save slot number and
// plays the menu's opening sound.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Task.h"

namespace eng {
class Animator;
class EventSystem;
}  // namespace eng

class MainMenuController : public eng::Behaviour {
 public:
  eng::Ref<eng::Animator> MenuButtonsAnimator;
  std::string newGameSceneName;
  int quickSaveSlotID = 0;
  bool UseLevelSelectMenu = true;
  std::string MainMenuToStartMenu;
  std::string StartMenuToMainMenu;
  std::string StartMenuToLevelSelectMenu;
  std::string LevelSelectMenuToStartMenu;
  std::string StartMenuToLoadSlotMenu;
  std::string LoadSlotMenuToStartMenu;
  std::string MainMenuToCharMenu;
  std::string CharMenuToMainMenu;
  std::string MainMenuToOptionsMenu;
  std::string OptionsMenuToMainMenu;
  std::string OptionsMenuToGameplayMenu;
  std::string GameplayMenuToOptionsMenu;
  std::string OptionsMenuToGraphicsMenu;
  std::string GraphicsMenuToOptionsMenu;
  std::string ButtonClickSFX;
  std::string MainMenuSFX;
  eng::Ref<eng::EventSystem> eventSystem;

  // Where the sound manager's object template is found.
  std::string soundManagerTemplate = "SoundManager";

  void start() override;

  void FromMainMenuToStartMenu();
  void FromStartMenuToMainMenu();
  void FromStartMenuToNewGame();
  void FromLevelSelectMenuToStartMenu();
  void FromStartMenuToLoadSlotMenu();
  void FromLoadSlotMenuToStartMenu();
  void FromMainMenuToCharMenu();
  void FromCharMenuToMainMenu();
  void FromMainMenuToOptionsMenu();
  void FromOptionsMenuToMainMenu();
  void FromOptionsMenuToGameplayMenu();
  void FromGameplayMenuToOptionsMenu();
  void FromOptionsMenuToGraphicsMenu();
  void FromGraphicsMenuToOptionsMenu();

  // Puts the focus on `Obj` after 0.25 s of game time.
  void ChangeSelectedGameobject(eng::SceneObject* Obj);
  // The stepped task behind it: wait, then select (a new task each call).
  eng::Task SelectButtonInUI(eng::Ref<eng::SceneObject> Btn);
  void QuitGame();

 private:
  void move(const std::string& state);
  void PlayClickSound();
};

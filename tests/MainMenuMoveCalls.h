#pragma once
// The main menu controller's fourteen panel moves as calls, in the order of
// its move fields: main to start first, graphics to options last.
#include <functional>
#include <vector>

#include "frontend/MainMenuController.h"

namespace menutest {

// Called through std::function: the sanitizer build of this compiler misreads
// calls through an array of member-function pointers.
using MoveCall = std::function<void(MainMenuController&)>;

inline const std::vector<MoveCall>& moveCalls() {
  static const std::vector<MoveCall> calls = {
      &MainMenuController::FromMainMenuToStartMenu,       &MainMenuController::FromStartMenuToMainMenu,
      &MainMenuController::FromStartMenuToNewGame,        &MainMenuController::FromLevelSelectMenuToStartMenu,
      &MainMenuController::FromStartMenuToLoadSlotMenu,   &MainMenuController::FromLoadSlotMenuToStartMenu,
      &MainMenuController::FromMainMenuToCharMenu,        &MainMenuController::FromCharMenuToMainMenu,
      &MainMenuController::FromMainMenuToOptionsMenu,     &MainMenuController::FromOptionsMenuToMainMenu,
      &MainMenuController::FromOptionsMenuToGameplayMenu, &MainMenuController::FromGameplayMenuToOptionsMenu,
      &MainMenuController::FromOptionsMenuToGraphicsMenu, &MainMenuController::FromGraphicsMenuToOptionsMenu};
  return calls;
}

}  // namespace menutest

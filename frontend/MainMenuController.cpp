/*
 * Most button handlers go through move, which plays the state named by a string field and then
 * clicks; the new-game and character-panel handlers do their own work before the click. start
 * finds the event system that SelectButtonInUI needs later. The animator, fader, sound manager and
 * event system are each checked before use, so an absent one drops only its own part of an action.
 */
#include "frontend/MainMenuController.h"

#include "engine/anim/Animator.h"
#include "engine/audio/SoundManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/menu/Application.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "frontend/CharacterSelectMenuController.h"
#include "frontend/Fader.h"

void MainMenuController::start() {
  // Made only when none exists, so coming back to the menu with a manager alive does not add a
  // second. It has to precede the opening sound below.
  if (!eng::SoundManager::exists()) eng::templates().instantiate(soundManagerTemplate);
  eng::settings().setInt("quickSaveSlot", quickSaveSlotID);
  // Without a loadable template there is no manager to play on; the
  // instantiation has said why in the log.
  if (eng::SoundManager::exists()) eng::SoundManager::instance->Play(MainMenuSFX);
  eventSystem = eng::findObjectOfType<eng::EventSystem>();
}

void MainMenuController::move(const std::string& state) {
  if (eng::Animator* a = MenuButtonsAnimator.get()) a->play(state);
  PlayClickSound();
}

void MainMenuController::FromMainMenuToStartMenu() { move(MainMenuToStartMenu); }
void MainMenuController::FromStartMenuToMainMenu() { move(StartMenuToMainMenu); }
void MainMenuController::FromLevelSelectMenuToStartMenu() { move(LevelSelectMenuToStartMenu); }
void MainMenuController::FromStartMenuToLoadSlotMenu() { move(StartMenuToLoadSlotMenu); }
void MainMenuController::FromLoadSlotMenuToStartMenu() { move(LoadSlotMenuToStartMenu); }
void MainMenuController::FromMainMenuToCharMenu() { move(MainMenuToCharMenu); }
void MainMenuController::FromMainMenuToOptionsMenu() { move(MainMenuToOptionsMenu); }
void MainMenuController::FromOptionsMenuToMainMenu() { move(OptionsMenuToMainMenu); }
void MainMenuController::FromOptionsMenuToGameplayMenu() { move(OptionsMenuToGameplayMenu); }
void MainMenuController::FromGameplayMenuToOptionsMenu() { move(GameplayMenuToOptionsMenu); }
void MainMenuController::FromOptionsMenuToGraphicsMenu() { move(OptionsMenuToGraphicsMenu); }
void MainMenuController::FromGraphicsMenuToOptionsMenu() { move(GraphicsMenuToOptionsMenu); }

// With UseLevelSelectMenu on, only the panel changes and no setting is touched. Otherwise the
// scene name is stored first, because the fade itself goes to "LoadingScreen".
void MainMenuController::FromStartMenuToNewGame() {
  if (UseLevelSelectMenu) {
    if (eng::Animator* a = MenuButtonsAnimator.get()) a->play(StartMenuToLevelSelectMenu);
  } else {
    eng::settings().setString("sceneToLoad", newGameSceneName);
    if (Fader* f = eng::findObjectOfType<Fader>()) f->FadeIntoLevel("LoadingScreen");
  }
  PlayClickSound();
}

void MainMenuController::FromCharMenuToMainMenu() {
  if (eng::Animator* a = MenuButtonsAnimator.get()) a->play(CharMenuToMainMenu);
  if (auto* chars = eng::findObjectOfType<CharacterSelectMenuController>(true)) chars->GetCharacter();
  PlayClickSound();
}

void MainMenuController::ChangeSelectedGameobject(eng::SceneObject* Obj) { startTask(SelectButtonInUI(Obj)); }

// Btn is taken by value so that the coroutine holds its own copy across the wait; a reference
// could dangle once the caller has returned. Both objects are looked up after the wait, and if
// either is null the focus stays where it was.
eng::Task MainMenuController::SelectButtonInUI(eng::Ref<eng::SceneObject> Btn) {
  co_await eng::waitSeconds(0.25f);
  eng::EventSystem* es = eventSystem.get();
  eng::SceneObject* target = Btn.get();
  if (!es || !target) co_return;
  es->setSelectedGameObject(target);
  // A target without a Button still becomes the selected object.
  if (auto* b = target->getComponent<eng::Button>()) b->select();
}

void MainMenuController::QuitGame() { eng::menu::quitApplication(sceneObject().engine()); }

void MainMenuController::PlayClickSound() {
  if (eng::SoundManager::exists()) eng::SoundManager::instance->Play(ButtonClickSFX);
}

/*
 * Steps through the character list and stores the chosen name. _currentSelectedCharCount holds the
 * entry to show next, not the one on screen: SelectNextCharacter shows it, then advances it. start
 * must run first, as it sets the total at which the ring wraps.
 */
#include "frontend/CharacterSelectMenuController.h"

#include "engine/audio/SoundManager.h"
#include "engine/core/Engine.h"
#include "engine/settings/Settings.h"
#include "frontend/MainMenuController.h"

void CharacterSelectMenuController::start() {
  _totalCharacters = static_cast<int>(AllCharacters.size());
  GetCharacter();
}

std::string CharacterSelectMenuController::storedName() const {
  const std::string fallback = AllCharacters.empty() ? std::string{} : AllCharacters[0].CharacterName;
  return eng::settings().getString("CurrentSelectedCharacter", fallback);
}

// Points the count at the stored name's entry and lets SelectNextCharacter show it. An unknown
// name leaves the count as it was.
void CharacterSelectMenuController::GetCharacter() {
  const std::string stored = storedName();
  _currentSelectedCharName = stored;
  for (int i = 0; i < static_cast<int>(AllCharacters.size()); ++i)
    if (AllCharacters[i].CharacterName == stored) {
      _currentSelectedCharCount = i;
      break;
    }
  SelectNextCharacter();
}

void CharacterSelectMenuController::SelectNextCharacter() {
  // An empty list, or a count past its end (the list shrank), shows nothing.
  if (_currentSelectedCharCount < 0 || _currentSelectedCharCount >= static_cast<int>(AllCharacters.size())) return;
  // All models are hidden before one is shown, so it doesn't matter which were on before.
  for (AllCharactersData& c : AllCharacters)
    if (eng::SceneObject* m = c.CharacterMesh.get()) m->setActive(false);
  AllCharactersData& shown = AllCharacters[static_cast<std::size_t>(_currentSelectedCharCount)];
  if (eng::SceneObject* m = shown.CharacterMesh.get()) m->setActive(true);
  _currentSelectedCharName = shown.CharacterName;
  CharacterNameText->setText(_currentSelectedCharName);
  // storedName falls back to the first entry, so with nothing stored that one reads "Selected".
  SelectButtonText->setText(_currentSelectedCharName == storedName() ? "Selected" : "Select");
  // With three entries, showing entry 2 sets the count back to 0.
  _currentSelectedCharCount = _currentSelectedCharCount == _totalCharacters - 1 ? 0 : _currentSelectedCharCount + 1;
  PlayClickSound();
}

void CharacterSelectMenuController::SelectCharacter() {
  eng::settings().setString("CurrentSelectedCharacter", _currentSelectedCharName);
  SelectButtonText->setText("Selected");
  PlayClickSound();
}

// Silent unless both a sound manager and a main menu exist, since the clip belongs to the menu.
void CharacterSelectMenuController::PlayClickSound() {
  if (!eng::SoundManager::exists()) return;
  if (MainMenuController* menu = eng::findObjectOfType<MainMenuController>())
    eng::SoundManager::instance->Play(menu->ButtonClickSFX);
}

/*
 * Keeps an index that runs one ahead of the display: ChangeLevel shows the entry at the index,
 * remembers its scene for PlayLevel, then advances. start calls it once to show the first entry.
 */
#include "frontend/LevelSelectMenuController.h"

#include "engine/audio/SoundManager.h"
#include "engine/core/Engine.h"
#include "engine/settings/Settings.h"
#include "frontend/Fader.h"
#include "frontend/MainMenuController.h"

void LevelSelectMenuController::start() {
  // Set before ChangeLevel, which wraps on it; left at 0, the index would return to entry 0 on
  // each step.
  _totalLevels = static_cast<int>(AllLevelsData.size());
  ChangeLevel();
}

void LevelSelectMenuController::ChangeLevel() {
  // An empty carousel, or a count past a list that shrank, shows nothing.
  if (_currentSelectedLevelCount < 0 || _currentSelectedLevelCount >= static_cast<int>(AllLevelsData.size())) return;
  // The leading :: names the struct, which the member vector of the same name hides here.
  const ::AllLevelsData& e = AllLevelsData[static_cast<std::size_t>(_currentSelectedLevelCount)];
  LevelTitleText->setText(e.LevelTitle);
  LevelDescriptionText->setText(e.LevelDescription);
  LevelImage->sprite = e.LevelSprite;
  _currentSelectedLevelSceneName = e.SceneToLoad;
  // Three levels give 0, 1, 2, 0.
  _currentSelectedLevelCount = _currentSelectedLevelCount + 1 >= _totalLevels ? 0 : _currentSelectedLevelCount + 1;
  PlayClickSound();
}

void LevelSelectMenuController::PlayLevel() {
  eng::settings().setString("sceneToLoad", _currentSelectedLevelSceneName);
  eng::settings().setInt("slotLoaded_", -1);
  if (Fader* f = eng::findObjectOfType<Fader>()) f->FadeIntoLevel("LoadingScreen");
}

void LevelSelectMenuController::PlayClickSound() {
  if (!eng::SoundManager::exists()) return;
  if (MainMenuController* menu = eng::findObjectOfType<MainMenuController>())
    eng::SoundManager::instance->Play(menu->ButtonClickSFX);
}

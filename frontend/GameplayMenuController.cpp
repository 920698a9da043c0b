/*
 * Each Get method moves a stored value into its slider and then calls the matching Set method,
 * which reads the slider back, so what is applied and stored is what the slider holds. start runs
 * all three pairs.
 */
#include "frontend/GameplayMenuController.h"

#include "engine/audio/SoundManager.h"
#include "engine/settings/Settings.h"

void GameplayMenuController::start() {
  GetBrightness();
  GetContrast();
  GetSounds();
}

void GameplayMenuController::GetBrightness() {
  BrightnessSlider->setValue(eng::settings().getFloat("_BrightnessValue", 1));
  SetBrightness();
}

void GameplayMenuController::GetContrast() {
  ContrastSlider->setValue(eng::settings().getFloat("_ContrastValue", 1));
  SetContrast();
}

void GameplayMenuController::GetSounds() {
  SoundSlider->setValue(eng::settings().getFloat("_SoundsValue", 1));
  SetSounds();
}

void GameplayMenuController::SetBrightness() {
  const float v = BrightnessSlider->value();
  _BrightnessEffect->_Brightness = v;
  eng::settings().setFloat("_BrightnessValue", v);
}

void GameplayMenuController::SetContrast() {
  const float v = ContrastSlider->value();
  _BrightnessEffect->_Contrast = v;
  eng::settings().setFloat("_ContrastValue", v);
}

void GameplayMenuController::SetSounds() {
  // With no sound manager the volume is neither applied nor stored.
  if (!eng::SoundManager::exists()) return;
  const float v = SoundSlider->value();
  for (eng::Sound& s : eng::SoundManager::instance->sounds) {
    // The volume is written to the sound as well, so one that has no source yet still records it.
    if (s.source) s.source->setVolume(v);
    s.volume = v;
  }
  eng::settings().setFloat("_SoundsValue", v);
}

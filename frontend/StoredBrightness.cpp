/*
 * Copies the two stored values into the neighbouring effect once, on waking; without an effect or
 * open settings it changes nothing.
 */
#include "frontend/StoredBrightness.h"

#include "engine/core/SceneObject.h"
#include "engine/settings/Settings.h"
#include "frontend/BrightnessEffect.h"

void StoredBrightness::awake() {
  BrightnessEffect* effect = sceneObject().getComponent<BrightnessEffect>();
  if (!effect || !eng::settingsOpen()) return;
  effect->SetBrightness(eng::settings().getFloat("_BrightnessValue", 1));
  effect->SetContrast(eng::settings().getFloat("_ContrastValue", 1));
}

/*
 * Makes the scene request, the advertising set-up and the showing in that order, keeping no state
 * between frames.
 */
#include "progress/Ads.h"

#include "engine/ads/Advertising.h"
#include "engine/core/Engine.h"
#include "progress/AdsIdentifiers.h"

void Ads::update() {
  sceneObject().engine().scenes().loadScene("MainMenu");
  eng::ads::initialize(adsIdentifiers().splash, false);
  eng::ads::show();
}

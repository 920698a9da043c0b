/*
 * Fills a level button and, on a press, hands the level to the loading scene through settings.
 * loadThisLevel reads the number back from the label text, so the name given to setLevelItem has
 * to be a plain whole number.
 */
#include "frontend/LevelSelectItem.h"

#include <charconv>

#include "engine/ads/Advertising.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/settings/Settings.h"
#include "frontend/Fader.h"
#include "progress/AdsManger.h"

void LevelSelectItem::setLevelItem(eng::SpritePtr levelImg, int levelC, const std::string& levelNm, bool hasSubName,
                                   const std::string& subName, const std::string& scene, bool locked) {
  LevelImage->sprite = std::move(levelImg);
  levelCount->setText(std::to_string(levelC));
  levelName->setText(levelNm);
  if (hasSubName)
    levelSubName->setText(subName);
  else
    levelSubName->sceneObject().setActive(false);
  isLocked = locked;
  levelToLoad = scene;
  lockIcon->setActive(locked);
}

void LevelSelectItem::loadThisLevel() {
  const std::string& label = levelName->text;
  if (isLocked) return;
  // The list build writes digits only; a label that is not a whole number
  // (a designer's hand-made button) starts nothing rather than level 0.
  int n = 0;
  // from_chars skips no spaces, and end must reach the label's end: "12" gives 12, while "12a", "
  // 12" and an empty label are refused.
  auto [end, ec] = std::from_chars(label.data(), label.data() + label.size(), n);
  if (ec != std::errc() || end != label.data() + label.size()) {
    eng::logLine("Level button '" + sceneObject().name() + "': the label '" + label + "' is not a level number");
    return;
  }
  eng::settings().setInt("actoual_level", n);
  eng::ads::initialize(AdsManger::gameId(), false);
  eng::ads::show();
  // Stored before the fade, because FadeIntoLevel is told only "LoadingScreen".
  eng::settings().setString("sceneToLoad", levelToLoad);
  if (Fader* f = eng::findObjectOfType<Fader>()) f->FadeIntoLevel("LoadingScreen");
}

/*
 * Finds the current level from whichever rules object is in the scene and looks up the following
 * one in levelScenes. NextLevel() and Retry() store their destination under "sceneToLoad" before
 * leaving for the loading scene, while Menu() leaves for its scene directly. All three go out
 * through leaveFor(), which picks the fader or a plain load.
 */
#include "progress/ArenaExits.h"

#include "engine/ads/Advertising.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/settings/Settings.h"
#include "progress/AdsManger.h"
#include "progress/GM.h"
#include "progress/WinLevel.h"

namespace {
constexpr const char* kLoadingScene = "LoadingScreen";
constexpr const char* kMenuScene = "MainMenu";
}  // namespace

int ArenaExits::currentLevel() const {
  // GM takes precedence if both kinds of rules exist. With neither the level is 0, which makes
  // level 1 the next.
  if (const GM* gm = eng::findObjectOfType<GM>()) return gm->thisLevel;
  if (const WinLevel* win = eng::findObjectOfType<WinLevel>()) return win->next_level;
  return 0;
}

std::string ArenaExits::nextScene() const {
  const int next = currentLevel() + 1;
  // Level n is at index n - 1. With five scenes, level 4 leads to index 4, while level 5 asks for
  // a sixth and gets an empty name.
  if (next < 1 || next > static_cast<int>(levelScenes.size())) return {};
  return levelScenes[static_cast<std::size_t>(next - 1)];
}

void ArenaExits::start() {
  // The level's rules have read its number by now: they start first.
  if (eng::SceneObject* b = nextButton.get(); b && nextScene().empty()) b->setActive(false);
}

void ArenaExits::NextLevel() {
  const std::string scene = nextScene();
  // Returns before anything is stored or shown, so a locked or missing level leaves the settings
  // as they were.
  if (scene.empty()) return;
  eng::settings().setInt("actoual_level", currentLevel() + 1);
  eng::ads::initialize(AdsManger::gameId(), false);
  eng::ads::show();
  eng::settings().setString("sceneToLoad", scene);
  leaveFor(kLoadingScene);
}

void ArenaExits::Retry() {
  // The level number stays as it is: the same level starts afresh.
  eng::settings().setString("sceneToLoad", eng::engine().scenes().activeScene().name);
  leaveFor(kLoadingScene);
}

void ArenaExits::Menu() { leaveFor(kMenuScene); }

void ArenaExits::leaveFor(const std::string& scene) {
  if (fadeIntoScene.listenerCount() > 0)
    fadeIntoScene.invoke(scene);
  else
    eng::engine().scenes().loadScene(scene);
}

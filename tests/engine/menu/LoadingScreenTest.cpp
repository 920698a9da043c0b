// The loading scene: which scene it loads, the picture it shows, the fade
// once the load is ready and the switch a second later.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameFixture.h"
#include "engine/anim/Animator.h"
#include "engine/menu/LoadingScreen.h"
#include "engine/ui/Graphic.h"

namespace {
using eng::menu::LoadingScreen;

// Runs the loading scene against a small build list and follows it from the stored scene name to
// the switch. The scene's builder sets `screen` and its pictures on every load, so each case works
// on a fresh screen. The tests put the name in the store, load the scene, wait for the fade, and
// then time the switch around the one-second mark.
struct LoadingFixture : gametest::GameFixture {
  LoadingScreen* screen = nullptr;
  eng::SpritePtr levelPicture = std::make_shared<eng::Sprite>("level two", 2, 2);
  eng::SpritePtr ownPicture = std::make_shared<eng::Sprite>("own", 2, 2);
  LoadingFixture() {
    for (const char* s : {"MainMenu", "Level2"}) engine.scenes().addScene(s, [](eng::Engine&) {});
    engine.scenes().addScene("LoadingScreen", [this](eng::Engine& e) {
      screen = &eng::menu::buildLoadingScene(e);
      screen->loadingScreens = {{"Level1", nullptr}, {"Level2", levelPicture}};
      screen->ownPictures = {ownPicture};
    });
  }
  // Reads the fade from the animator's current state, so it needs a scene that has the "Fader"
  // object.
  std::string fader() const {
    return std::string(engine.find("Fader")->getComponent<eng::Animator>()->currentState().name);
  }
};

TEST_F(LoadingFixture, ItLoadsTheStoredSceneOrTheMenuAndShowsItsPicture) {
  struct Case {
    const char* stored;  // nullptr: absent
    const char* loads;
    bool ownPicture;
    const char* logged;
  };
  // MainMenu has no entry among the loading pictures, so the three cases that end there show the
  // screen's own picture. A name outside the build list also leaves a message in the log.
  const Case cases[] = {
      {"Level2", "Level2", false, nullptr},
      {nullptr, "MainMenu", true, nullptr},
      {"", "MainMenu", true, nullptr},
      {"Nowhere", "MainMenu", true, "'Nowhere' is not in the build list"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "(absent)");
    // Removed first so that the nullptr case really has no key, which is a different input from a
    // stored empty string.
    store().deleteKey("sceneToLoad");
    if (c.stored) store().setString("sceneToLoad", c.stored);
    log.clear();
    engine.scenes().loadScene("LoadingScreen");
    run(2);
    EXPECT_FALSE(store().hasKey("sceneToLoad")) << "the key is read once";
    EXPECT_EQ(screen->sceneToLoad(), c.loads);
    EXPECT_EQ(screen->picture->sprite, c.ownPicture ? ownPicture : levelPicture);
    if (c.logged) {
      EXPECT_TRUE(log.contains(c.logged));
    }
    while (!screen->fading()) run();
    EXPECT_EQ(screen->progressBar->fillAmount, 1);
    EXPECT_EQ(fader(), "Fader In");
    // 0.95 s and then 0.1 s more put the two checks at about 0.95 s and 1.05 s after the fade was
    // seen, on either side of the switch.
    runSeconds(0.95f);
    EXPECT_EQ(engine.scenes().activeScene().name, "LoadingScreen") << "the switch waits for the fade";
    runSeconds(0.1f);
    EXPECT_EQ(engine.scenes().activeScene().name, c.loads);
  }
}

}  // namespace

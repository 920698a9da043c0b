// What an arena adds around its rules: the rating that the score panel
// counts up to, and the ways out of a level (next level, again, menu).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/Canvas.h"
#include "play/PlayerVitals.h"
#include "progress/AdsIdentifiers.h"
#include "progress/Coins.h"
#include "progress/GM.h"
#include "progress/ArenaExits.h"
#include "progress/ArenaHud.h"
#include "progress/LevelRating.h"
#include "progress/WinLevel.h"

namespace {

TEST(LevelRatingScale, HalfForHitPointsLeftHalfForCoinsTaken) {
  struct Case {
    int hp, maxHp, coins, inLevel;
    float rating;
  };
  const Case cases[] = {
      {100, 100, 5, 5, 10},  // untouched, every coin: all four stars
      {100, 100, 0, 5, 5},   {50, 100, 5, 5, 7.5f}, {0, 100, 0, 5, 0},
      {100, 100, 0, 0, 10},  // an arena without coins gives that half in full
      {90, 100, 4, 4, 9.5f}, // one blow: still above 112, so the count ends on 120
      {120, 100, 9, 5, 10},  // more than there is counts as all
      {-5, 100, -1, 5, 0},   {100, 0, 5, 5, 5},  // no hit points to have: that half is lost
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(LevelRating::rate(c.hp, c.maxHp, c.coins, c.inLevel), c.rating)
        << c.hp << "/" << c.maxHp << " hp, " << c.coins << "/" << c.inLevel << " coins";
}

struct Rated : gametest::GameFixture {
  eng::Slider* slider = nullptr;
  PlayerVitals* vitals = nullptr;
  TakeCoin* taker = nullptr;
  eng::SceneObject* panel = nullptr;
  Rated() {
    eng::SceneObject& canvas = eng::ui::makeCanvas(engine, "UI").sceneObject();
    slider = &eng::ui::makeSlider(canvas, "Rating", {}, {100, 10}, 0, 10);
    panel = &eng::ui::makeRect(canvas, "nextlevel", {}, {10, 10}).sceneObject();
    panel->setActive(false);
    eng::SceneObject& player = engine.createObject("Player");
    vitals = &player.addComponent<PlayerVitals>();
    taker = &player.addComponent<TakeCoin>();
    rating = &engine.createObject("Rating").addComponent<LevelRating>();
    rating->slider = slider;
    rating->vitals = vitals;
    rating->taker = taker;
    rating->coinsInLevel = 4;
    rating->panel = panel;
  }
  LevelRating* rating = nullptr;
};

// The heads-up coin line shows what the rating counts: after the finish
// both hold, so the line and the end-of-level panel agree.
TEST_F(Rated, TheRatingFollowsThePlayAndHoldsOnceThePanelShows) {
  auto& hud = engine.createObject("HUD").addComponent<ArenaHud>();
  eng::SceneObject& canvas = *engine.find("UI");
  auto& coinLine = eng::ui::makeText(canvas, "Coins", "", {}, {100, 10});
  hud.taker = taker;
  hud.rating = rating;
  hud.coinsInLevel = 4;
  hud.coinLabel = &coinLine;
  run();
  EXPECT_FLOAT_EQ(slider->value(), 5);
  taker->coins = 2;
  vitals->Hurt(20);
  run();
  EXPECT_FLOAT_EQ(slider->value(), 4 + 2.5f);
  EXPECT_EQ(coinLine.text, "Coins 2 / 4");
  // A coin taken in the physics step of the finishing frame, before the
  // rules show the panel, is part of the finish.
  taker->coins = 3;
  panel->setActive(true);
  run();
  EXPECT_FLOAT_EQ(slider->value(), 4 + 3.75f);
  vitals->Hurt(50);
  taker->coins = 4;
  run(3);
  EXPECT_FLOAT_EQ(slider->value(), 4 + 3.75f) << "the score panel reads the rating of the finish";
  EXPECT_EQ(rating->coinsCounted(), 3);
  EXPECT_EQ(coinLine.text, "Coins 3 / 4") << "a coin picked up behind the panel does not count";
}

// A level scene with its rules and the ways out; the level list names
// five levels, the fourth locked.
struct Exits : gametest::GameFixture {
  ArenaExits* exit = nullptr;
  eng::SceneObject* button = nullptr;
  std::vector<std::string> faded;

  Exits() {
    adsIdentifiers() = {"1111111", "2222222"};
    for (const char* name : {"Level2", "12", "Level5", "MainMenu", "LoadingScreen"})
      engine.scenes().addScene(name, [this, n = std::string(name)](eng::Engine& e) { build(e, n); });
  }
  ~Exits() override { adsIdentifiers() = {}; }

  void build(eng::Engine& e, const std::string& name) {
    eng::SceneObject& manager = e.createObject("Level Manager");
    if (name == "12")
      manager.addComponent<WinLevel>();
    else
      manager.addComponent<GM>();
    exit = &manager.addComponent<ArenaExits>();
    exit->levelScenes = {"Level1", "Level2", "Level3", "", "Level5"};
    exit->fadeIntoScene.addListener([this](const std::string& s) { faded.push_back(s); });
    button = &e.createObject("Next level");
    exit->nextButton = button;
  }
  void play(const std::string& scene, int level) {
    store().setInt("actoual_level", level);
    engine.scenes().loadScene(scene);
    run(2);
    faded.clear();
  }
};

TEST_F(Exits, NextLevelStartsTheFollowingLevelOfTheListAsItsButtonWould) {
  play("Level2", 2);
  EXPECT_TRUE(button->activeSelf());
  const int requests = ads.showRequests();
  exit->NextLevel();
  EXPECT_EQ(store().getInt("actoual_level"), 3);
  EXPECT_EQ(store().getString("sceneToLoad"), "Level3");
  EXPECT_EQ(ads.showRequests(), requests + 1) << "a level start shows an advertisement";
  EXPECT_EQ(faded, std::vector<std::string>{"LoadingScreen"});
}

TEST_F(Exits, ThereIsNoNextLevelAfterALockedOrTheLastOne) {
  struct Case {
    const char* scene;
    int level;
  };
  for (const Case& c : {Case{"Level2", 3}, Case{"Level5", 5}}) {
    SCOPED_TRACE(c.scene);
    play(c.scene, c.level);
    store().deleteKey("sceneToLoad");
    const int requests = ads.showRequests();
    EXPECT_EQ(exit->nextScene(), "");
    EXPECT_FALSE(button->activeSelf()) << "no next-level button";
    exit->NextLevel();
    EXPECT_EQ(store().getInt("actoual_level"), c.level);
    EXPECT_FALSE(store().hasKey("sceneToLoad"));
    EXPECT_EQ(ads.showRequests(), requests);
    EXPECT_TRUE(faded.empty());
  }
}

TEST_F(Exits, RetryPlaysTheSameSceneAgainAndMenuGoesHome) {
  play("12", 12);
  EXPECT_EQ(exit->currentLevel(), 12) << "a level named by its number";
  EXPECT_EQ(exit->nextScene(), "") << "the list has five levels";
  exit->Retry();
  EXPECT_EQ(store().getString("sceneToLoad"), "12");
  EXPECT_EQ(store().getInt("actoual_level"), 12);
  exit->Menu();
  EXPECT_EQ(faded, (std::vector<std::string>{"LoadingScreen", "MainMenu"}));

  // Without a fader the scene loads at once.
  exit->fadeIntoScene.removeAllListeners();
  exit->Menu();
  run();
  EXPECT_EQ(engine.scenes().activeScene().name, "MainMenu");
}

}  // namespace

// The splash scene's advertisement and the rewarded video's coins.
#include <gtest/gtest.h>

#include <vector>

#include "GameFixture.h"
#include "engine/ads/AdOverlay.h"
#include "progress/Ads.h"
#include "progress/AdsIdentifiers.h"
#include "progress/AdsManger.h"

namespace {
using eng::ads::ShowResult;

// Each test begins after the manager's first frame, by which time the ads are initialised.
struct RewardFixture : gametest::GameFixture {
  AdsManger* manager = nullptr;
  RewardFixture() {
    // Both identifiers are filled in before the component exists and runs. They differ so that
    // gameId() tells which one was used: the manager's tests expect the second, the splash test
    // the first.
    adsIdentifiers() = {"1111111", "2222222"};
    ads.options().videoSeconds = 3;
    manager = &engine.createObject("AdsManger").addComponent<AdsManger>();
    run();
  }
  // The identifiers outlive the fixture, so they are emptied here to keep them out of the next
  // test.
  ~RewardFixture() override { adsIdentifiers() = {}; }
};

TEST_F(RewardFixture, ResultsLogAndOnlyFinishedVideosPayTenCoinsEach) {
  struct Case {
    const char* name;
    std::vector<ShowResult> results;
    int storedBefore;  // -1: no "coins" stored
    int coinsAfter;
    std::vector<const char*> lines;
  };
  // A line logged twice is listed once, because contains() cannot count. Comparing the log's size
  // with the number of results covers the repeats.
  const Case cases[] = {
      {"fresh install, one video", {ShowResult::Finished}, -1, 10, {"give the player his reward"}},
      {"two videos", {ShowResult::Finished, ShowResult::Finished}, -1, 20, {"give the player his reward"}},
      {"on top of a balance", {ShowResult::Finished}, 35, 45, {"give the player his reward"}},
      {"skipped", {ShowResult::Skipped}, 5, 5, {"ad skipped !"}},
      {"failed", {ShowResult::Failed}, -1, 0, {"ad faild !"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store().deleteAll();
    log.clear();
    if (c.storedBefore >= 0) store().setInt("coins", c.storedBefore);
    for (ShowResult r : c.results) AdsManger::handleShowResult(r);
    EXPECT_EQ(store().getInt("coins", 0), c.coinsAfter);
    EXPECT_EQ(log.lines().size(), c.results.size());
    for (const char* line : c.lines) EXPECT_TRUE(log.contains(line)) << line;
  }
}

TEST_F(RewardFixture, TheRewardedButtonPaysOnlyForAVideoWatchedToTheEnd) {
  EXPECT_TRUE(ads.initialized());
  EXPECT_EQ(ads.gameId(), "2222222");

  manager->showRewardedAds();
  ASSERT_TRUE(ads.showing());
  EXPECT_EQ(ads.overlay()->placement(), "rewardedVideo");
  runSeconds(1);
  // Closing after 1 of the 3 seconds counts as a skip, and the key stays absent instead of being
  // stored as 0.
  ads.overlay()->close();
  run(2);
  EXPECT_FALSE(store().hasKey("coins"));
  EXPECT_TRUE(log.contains("ad skipped !"));

  manager->showRewardedAds();
  runSeconds(3.1f);
  EXPECT_EQ(store().getInt("coins"), 10);
  // A finished video pays once, also when its result arrives after the scene went.
  manager->showRewardedAds();
  // The manager goes while its video still plays, so the payment must not depend on it: 10 from
  // before plus 10 gives 20. The pointer is stale until a new manager is assigned below.
  engine.destroy(&manager->sceneObject());
  runSeconds(3.1f);
  EXPECT_EQ(store().getInt("coins"), 20);

  manager = &engine.createObject("AdsManger").addComponent<AdsManger>();
  run();
  manager->ShowInterstitial();
  ASSERT_TRUE(ads.showing());
  EXPECT_EQ(ads.overlay()->placement(), "video");
  runSeconds(3.1f);
  EXPECT_EQ(store().getInt("coins"), 20) << "an interstitial pays nothing";
}

TEST_F(RewardFixture, TheSplashSceneAsksForOneAdvertisementAndLoadsTheMenuInItsFirstFrame) {
  engine.scenes().addScene("Splash", [](eng::Engine& e) { e.createObject("Ads").addComponent<Ads>(); });
  engine.scenes().addScene("MainMenu", [](eng::Engine&) {});
  engine.scenes().loadScene("Splash");
  run();  // the load
  // Read after the load but before the scene's first frame, so that the difference counts that
  // frame's requests alone.
  const int before = ads.showRequests();
  run();  // the splash scene's first frame
  EXPECT_EQ(engine.scenes().activeScene().name, "MainMenu");
  EXPECT_EQ(ads.showRequests() - before, 1);
  ASSERT_TRUE(ads.showing()) << log.lines().size();
  EXPECT_EQ(ads.gameId(), "1111111");
  EXPECT_EQ(ads.overlay()->placement(), "video");
}

}  // namespace

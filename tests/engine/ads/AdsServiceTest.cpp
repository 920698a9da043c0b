// The local advertising service: refused shows, the two kinds of video and
// their results, the pause under the overlay, and delivery on a later frame.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "GameFixture.h"
#include "engine/ads/AdOverlay.h"
#include "engine/ads/Advertising.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiFactory.h"

namespace {
using eng::ads::ShowResult;

// Fixes the video at 6 seconds and the closing wait at 2, so the tests can run to either side of
// each limit. Results collect in the order they are delivered.
struct AdsFixture : gametest::GameFixture {
  std::vector<ShowResult> results;
  AdsFixture() {
    ads.options().videoSeconds = 6;
    ads.options().closableAfter = 2;
  }
  eng::ads::ShowOptions recorder() {
    eng::ads::ShowOptions o;
    // The callback holds a pointer to the fixture, so it must not be called after the fixture is
    // gone.
    o.resultCallback = [this](ShowResult r) { results.push_back(r); };
    return o;
  }
};

struct RefusedCase {
  const char* name;
  const char* gameId;  // nullptr: never initialised
  const char* placement;
  bool fill;
  bool showTwice;
  const char* logged;
};

TEST(AdsService, RefusedShowsFailWithALogLineOnTheNextFrame) {
  const RefusedCase cases[] = {
      {"not initialised", nullptr, "video", true, false, "before the service was initialised"},
      {"six digits", "123456", "video", true, false, "not seven decimal digits"},
      {"eight digits", "12345678", "video", true, false, "not seven decimal digits"},
      {"a letter", "12a4567", "video", true, false, "not seven decimal digits"},
      {"a blank", " 123456", "video", true, false, "not seven decimal digits"},
      {"empty", "", "rewardedVideo", true, false, "not seven decimal digits"},
      {"unknown placement", "1234567", "banner", true, false, "no placement named 'banner'"},
      {"already showing", "1234567", "video", true, true, "while an advertisement is showing"},
      {"no fill", "1234567", "rewardedVideo", false, false, "no advertisement available"},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Initialisation would otherwise carry over from case to case, and a refusal could be hidden
    // by an earlier valid identifier.
    gametest::Game fresh;  // a service of its own for each case
    fresh.ads.options().fill = c.fill;
    std::vector<ShowResult> got;
    eng::ads::ShowOptions o;
    o.resultCallback = [&](ShowResult r) { got.push_back(r); };
    fresh.run();
    // A null identifier skips the call altogether, while the empty one is still passed in and has
    // to be refused for its form.
    if (c.gameId) eng::ads::initialize(c.gameId, false);
    // This first show has no callback, so anything in got belongs to the second, refused one.
    if (c.showTwice) eng::ads::show(c.placement);
    eng::ads::show(c.placement, std::move(o));
    EXPECT_TRUE(got.empty()) << "a result is never delivered from inside show()";
    fresh.run();
    EXPECT_EQ(got, std::vector<ShowResult>{ShowResult::Failed});
    EXPECT_TRUE(fresh.log.contains(c.logged));
    // Refusing the second show must leave the first on screen; in the other cases nothing may be
    // showing.
    EXPECT_EQ(fresh.ads.showing(), c.showTwice);
  }
}

TEST_F(AdsFixture, InterstitialClosesOnlyAfterItsWaitAndPausesTheGameUnderIt) {
  eng::ads::initialize("1234567", false);
  engine.time().timeScale = 1;
  eng::ads::show("video", recorder());
  ASSERT_TRUE(ads.showing());
  eng::AdOverlay* overlay = ads.overlay();
  // The pause takes hold inside show(), before another frame has run.
  EXPECT_EQ(engine.time().timeScale, 0);
  const double gameTime = engine.time().time;

  runSeconds(1);
  // Calls close() directly instead of clicking, so the overlay itself has to refuse, not just its
  // disabled button.
  overlay->close();
  run();
  EXPECT_TRUE(ads.showing()) << "an interstitial cannot be closed in its first seconds";
  EXPECT_FALSE(overlay->closeButton()->interactable);

  // Writes the scale only once. If it wrote on each frame, the last check would pass through the
  // script's own write, even if the service never restored anything.
  struct SetsScale : eng::Behaviour {
    void update() override {
      if (!done) eng::time().timeScale = 0.5f;
      done = true;
    }
    bool done = false;
  };
  engine.createObject("Script").addComponent<SetsScale>();  // sets its own scale meanwhile
  // With the second already run this makes 2.5 seconds, past the wait of 2 but short of the
  // video's end at 6.
  runSeconds(1.5f);
  EXPECT_EQ(engine.time().timeScale, 0);
  EXPECT_EQ(engine.time().time, gameTime) << "game time stands still under the advertisement";
  EXPECT_TRUE(overlay->closeButton()->interactable);
  click(overlay->closeButton()->sceneObject());
  run();
  EXPECT_FALSE(ads.showing());
  EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Skipped});
  EXPECT_EQ(engine.time().timeScale, 0.5f) << "the scale set meanwhile comes back";
}

TEST_F(AdsFixture, VideosWatchedToTheEndFinishAndRewardedOnesSkipAtOnce) {
  eng::ads::initialize("7654321", true);
  eng::ads::show(std::string{}, recorder());  // the default placement is the interstitial
  EXPECT_EQ(ads.overlay()->placement(), "video");
  // Just past the 6 seconds set by the fixture, so the video closes by itself and counts as
  // finished.
  runSeconds(6.1f);
  EXPECT_FALSE(ads.showing());

  eng::ads::show("rewardedVideo", recorder());
  ASSERT_TRUE(ads.showing());
  EXPECT_TRUE(ads.overlay()->closable()) << "a rewarded video can be left at once";
  // Escape is another way out besides the close button and gives the same skipped result.
  tapKey(eng::Key::Escape);
  run();
  EXPECT_FALSE(ads.showing());

  eng::ads::show("rewardedVideo", recorder());
  runSeconds(6.1f);
  EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Finished, ShowResult::Skipped, ShowResult::Finished}));
  // After three shows in a row the scale is back at 1. Had a show kept the pause's own 0 as the
  // scale to restore, the game would stay frozen.
  EXPECT_EQ(engine.time().timeScale, 1);
}

TEST_F(AdsFixture, TheOverlayOutlivesASceneLoadAndKeepsInputFromTheGame) {
  int clicks = 0;
  // The button fills the whole 800 by 600 canvas, so a press anywhere reaches it unless something
  // lies on top.
  engine.scenes().addScene("Menu", [&](eng::Engine& e) {
    e.createObject("EventSystem").addComponent<eng::EventSystem>();
    eng::Canvas& c = eng::ui::makeCanvas(e, "Canvas", {800, 600});
    eng::Button& b = eng::ui::makeButton(c.sceneObject(), "Play", "Play", {0, 0}, {800, 600});
    b.onClick.addListener([&] { ++clicks; });
  });
  engine.scenes().loadScene("Menu");
  run();
  eng::ads::initialize("1234567", false);
  eng::ads::show("rewardedVideo", recorder());
  // Loading the scene again under the advertisement builds a new EventSystem, so the block on
  // navigation has to reach that one too, not only the one present when the show began.
  engine.scenes().loadScene("Menu");
  run(2);
  ASSERT_TRUE(ads.showing());

  // A press in the middle of the screen lands on the overlay, not the button.
  input.moveMouse({400, 200});
  // Press and release each get a frame of their own, so that both are seen as separate events.
  input.pressMouse(0);
  run();
  input.releaseMouse(0);
  run();
  // Tries the keyboard as well, since navigation could reach the button without the pointer.
  tapKey(eng::Key::Down);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(engine.findObjectOfType<eng::EventSystem>()->sendNavigationEvents);

  ads.overlay()->close();
  run(2);
  EXPECT_TRUE(engine.findObjectOfType<eng::EventSystem>()->sendNavigationEvents);
  // Repeats the same press at the same point. The click now counts, which shows that the earlier
  // zero was due to the overlay and not to a press that missed the button.
  input.moveMouse({400, 200});
  input.pressMouse(0);
  run();
  input.releaseMouse(0);
  run();
  EXPECT_EQ(clicks, 1);
}

}  // namespace

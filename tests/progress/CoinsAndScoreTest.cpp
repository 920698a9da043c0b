// Coins: the spin, the pick-up by the collecting body only; the score
// panel: the count-up, the counting sound, the stars and their times.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "progress/Coins.h"
#include "progress/Score.h"

namespace {

using eng::Vec3;

struct Coins : gametest::GameFixture {
  Coins() {
    engine.time().fixedDelta = 0.02f;
    engine.addSystem<eng::PhysicsWorld>();
    engine.scenes().addScene("Yard", [](eng::Engine&) {});
  }
  // Boxes get a collider but no rigidbody. Centred at x = -0.5 and 0.5 and 0.6 wide, they span
  // -0.8 to -0.2 and 0.2 to 0.8: apart from each other, yet both inside the body's -1 to 1.
  eng::SceneObject& box(const std::string& name, const std::string& tag, Vec3 at) {
    eng::SceneObject& o = engine.createObject(name);
    o.setTag(tag);
    o.transform().setPosition(at);
    o.addComponent<eng::BoxCollider>(Vec3{}, Vec3{0.6f, 0.6f, 0.2f});
    return o;
  }
  // A body without gravity over the two places at x = -0.5 and 0.5.
  eng::SceneObject& body(bool collects) {
    eng::SceneObject& o = engine.createObject("Player");
    o.addComponent<eng::BoxCollider>(Vec3{}, Vec3{2, 1, 1});
    o.addComponent<eng::Rigidbody>().setUseGravity(false);
    if (collects) o.addComponent<TakeCoin>();
    return o;
  }
};

TEST_F(Coins, TheCollectingBodyTakesEveryCoinItTouchesInOneStepAndNothingElse) {
  struct Case {
    const char* name;
    bool collects;
    const char* tag;
    int taken;
  };
  // The second and third cases each change one condition of the first, the component or the tag,
  // so a coin goes only when both are right.
  const Case cases[] = {{"two coins", true, "coin", 2},
                        {"no TakeCoin on the body", false, "coin", 0},
                        {"not coins", true, "Untagged", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine.scenes().loadScene("Yard");
    run();
    // A Ref turns false once its object is destroyed, so it can still be tested after the frames
    // below, where a raw pointer would dangle.
    eng::Ref<eng::SceneObject> left = &box("Left", c.tag, {-0.5f, 0, 0});
    eng::Ref<eng::SceneObject> right = &box("Right", c.tag, {0.5f, 0, 0});
    eng::SceneObject& player = body(c.collects);
    run(3);
    const int taken = (left ? 0 : 1) + (right ? 0 : 1);
    EXPECT_EQ(taken, c.taken);
    if (auto* t = player.getComponent<TakeCoin>()) {
      EXPECT_EQ(t->coins, c.taken);
    }
  }
  EXPECT_FALSE(store().hasKey("coins")) << "coins picked up are not stored";
}

TEST_F(Coins, ACoinTouchedAgainBeforeItGoesCountsOnce) {
  eng::SceneObject& coin = box("Coin", "coin", {});
  auto& taker = engine.createObject("Player").addComponent<TakeCoin>();
  eng::Collision touch;
  touch.collider = coin.getComponent<eng::BoxCollider>();
  // The handler is called directly, without a physics step, because the case needs two contacts
  // before the frame ends. The coin still exists at the second call, so the count itself has to
  // ignore the repeat.
  taker.onCollisionEnter(touch);
  taker.onCollisionEnter(touch);  // the contact ended and began again in the same frame
  EXPECT_EQ(taker.coins, 1);
  run();
  EXPECT_EQ(engine.find("Coin"), nullptr);
}

TEST_F(Coins, ACoinSpinsAboutTheWorldXAxisByFivePlusItsQuaternionY) {
  eng::SceneObject& coin = engine.createObject("Coin");
  coin.transform().setEulerAngles({0, 70, 0});
  coin.addComponent<Coin>();
  // Both start outside the possible range of 4 to 6 degrees, so the first frame replaces them.
  // That range follows from a unit quaternion's y lying between -1 and 1.
  float least = 10, most = 0;
  for (int f = 0; f < 120; ++f) {
    const eng::Quat before = coin.transform().rotation();
    run();
    // Multiplying by the inverse on the right gives the turn in world axes; on the left it would
    // give the coin's own axes.
    const eng::Quat turn = coin.transform().rotation() * before.inverse();
    const float degrees = eng::angleBetween(before, coin.transform().rotation());
    // The turn depends on the rotation before the frame: from a yaw of 70 degrees, y is sin 35,
    // about 0.574, so the first turn is about 5.574 degrees.
    EXPECT_NEAR(degrees, 5 + before.y, 2e-3f) << "frame " << f;
    // For a unit quaternion, x can equal the root of 1 - w * w only if y and z are zero. The
    // absolute value is taken because a quaternion and its negative are the same rotation.
    EXPECT_NEAR(std::abs(turn.x), std::sqrt(1 - turn.w * turn.w), 1e-4f) << "about world x only";
    least = std::min(least, degrees);
    most = std::max(most, degrees);
  }
  EXPECT_GT(most - least, 0.5f) << "the turn varies as the coin spins";
  EXPECT_GE(least, 4 - 1e-3f);
  EXPECT_LE(most, 6 + 1e-3f);
}

// The panel: a count label, the final-score slider (0 to 10), the counting
// sound object and four stars, all under an inactive panel shown at frame 0.
struct ScorePanel : gametest::Game {
  eng::SceneObject* panel = nullptr;
  eng::Text* label = nullptr;
  eng::Slider* slider = nullptr;
  eng::SceneObject* voice = nullptr;
  std::vector<eng::SceneObject*> stars;

  // The slider's value is set before the panel is first shown. No frame runs after the panel is
  // activated, so the first frame watch() plays is also the panel's first active one.
  explicit ScorePanel(float value) {
    eng::SceneObject& canvas = eng::ui::makeCanvas(engine, "Canvas").sceneObject();
    slider = &eng::ui::makeSlider(canvas, "Rating", {}, {200, 20}, 0, 10);
    slider->setValue(value);
    panel = &eng::ui::makeRect(canvas, "nextlevel", {}, {400, 300}).sceneObject();
    label = &eng::ui::makeText(*panel, "Score", "-", {}, {100, 40});
    voice = &engine.createObject("Counting", &panel->transform());
    voice->setActive(false);
    auto& s = panel->addComponent<score>();
    s.text = &label->sceneObject();
    s.player = &slider->sceneObject();
    s.scrollVoice = voice;
    // Walking over the addresses of the four fields fills them and the vector in the same order,
    // so stars[0] is star1.
    for (auto* star : {&s.star1, &s.star2, &s.star3, &s.star4}) {
      stars.push_back(&engine.createObject("Star", &panel->transform()));
      stars.back()->setActive(false);
      *star = stars.back();
    }
    panel->setActive(false);
    run();
    panel->setActive(true);
  }
};

struct Shown {
  std::vector<std::string> labels;     // the label after each frame, while it changes
  std::vector<bool> voice;             // the counting sound after each frame
  std::vector<std::optional<float>> starAt;  // the panel's timer when each star came on
};

// Plays the frames one by one and reads the panel after each. A label is kept only when it differs
// from the last one, and a star's time only when it is first seen on, so a star that stays off has
// no time.
Shown watch(ScorePanel& p, int frames) {
  Shown out;
  out.starAt.resize(4);
  auto* s = p.panel->getComponent<score>();
  for (int f = 0; f < frames; ++f) {
    p.run();
    if (out.labels.empty() || out.labels.back() != p.label->text) out.labels.push_back(p.label->text);
    out.voice.push_back(p.voice->activeSelf());
    for (int i = 0; i < 4; ++i)
      if (!out.starAt[static_cast<std::size_t>(i)] && p.stars[static_cast<std::size_t>(i)]->activeSelf())
        out.starAt[static_cast<std::size_t>(i)] = s->timer;
  }
  return out;
}

TEST(ScoreCount, CountsUpInEightsToTheSlidersScoreAndEarnsStarsByCountAndTime) {
  struct Case {
    float slider;
    int last;       // the count it stops at (0: it never counts)
    int stars;      // how many stars come on
  };
  // Each last count is twelve times the slider, rounded up to a multiple of 8: 2.5 gives 30, so
  // 32, and 9.1 gives 109.2, so 112.
  const Case cases[] = {{10, 120, 4}, {2.5f, 32, 1}, {9.9f, 120, 4}, {9.1f, 112, 3}, {5, 64, 2}, {0, 0, 0}};
  constexpr float frame = 1.0f / 60;
  for (const Case& c : cases) {
    SCOPED_TRACE("slider " + std::to_string(c.slider));
    ScorePanel p(c.slider);
    // 200 frames last about 3.3 seconds, well past the last star's 2 seconds.
    const Shown shown = watch(p, 200);
    const int counted = c.last / 8;
    // The count rises by 8 each frame, so 120 takes 15 frames and leaves 15 labels. Without
    // counting, the one label is the unchanged text.
    ASSERT_EQ(static_cast<int>(shown.labels.size()), c.last ? counted : 1);
    for (int i = 0; i < counted; ++i) EXPECT_EQ(shown.labels[static_cast<std::size_t>(i)], std::to_string(8 * (i + 1)));
    if (!c.last) {
      EXPECT_EQ(shown.labels[0], "-") << "nothing counts: the designer's text stays";
    }
    // The sound runs on the counting frames only.
    for (int f = 0; f < 200; ++f) EXPECT_EQ(shown.voice[static_cast<std::size_t>(f)], f < counted) << "frame " << f;
    const float after[] = {0.5f, 1.0f, 1.5f, 2.0f};
    for (int i = 0; i < 4; ++i) {
      const auto& at = shown.starAt[static_cast<std::size_t>(i)];
      EXPECT_EQ(at.has_value(), i < c.stars) << "star " << i + 1;
      if (!at) continue;
      EXPECT_GT(*at, after[i]) << "star " << i + 1 << " not before its time";
      // A star may come on up to one frame late, since the timer moves in whole frames: the first
      // is due after 0.5 and by about 0.517 seconds.
      EXPECT_LE(*at, after[i] + frame + 1e-4f) << "star " << i + 1 << " as soon as its time is up";
    }
  }
}

}  // namespace

/*
 * Draws an animated advertisement over the game, holds the game still meanwhile, and reports one
 * result to the ads system. The builder sets the state and then holds and draws once, so the
 * overlay is complete before its first update. Each update adds real time, renews the hold, reads
 * the close keys, then either ends the ad or draws the next frame. Every ending, by button, key,
 * time running out or outside destruction, goes through end(), whose ended_ flag lets only the
 * first one report.
 */
#include "engine/ads/AdOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace eng {
namespace {

// Above every canvas of the game.
constexpr int kOverlaySortingOrder = 10000;
// The stripe span, the boxes' sideways swing and the progress bar's place derive from these; the
// boxes' height of bounce and the captions' offsets are plain numbers and must be adjusted by
// hand.
constexpr float kClipW = 560, kClipH = 300;

const Color kBoxColours[] = {
    {0.86f, 0.33f, 0.25f, 1}, {0.96f, 0.78f, 0.25f, 1}, {0.33f, 0.66f, 0.40f, 1},
    {0.30f, 0.50f, 0.86f, 1}, {0.72f, 0.42f, 0.80f, 1},
};

Text& caption(SceneObject& parent, const std::string& name, const std::string& s, Vec2 pos, Vec2 size, float fontSize,
              TextAnchor align = TextAnchor::MiddleCenter) {
  Text& t = ui::makeText(parent, name, s, pos, size);
  t.fontSize = fontSize;
  t.color = {0.95f, 0.95f, 0.97f, 1};
  t.alignment = align;
  t.wrap = false;
  return t;
}

}  // namespace

AdOverlay& AdOverlay::create(Engine& engine, AdsSystem& system, const AdsOptions::Placement& placement,
                             const AdsOptions& options, bool testMode) {
  Engine::BuildScope scope(engine);
  Canvas& canvas = ui::makeCanvas(engine, "Advertisement", {800, 600}, 0.5f);
  canvas.sortingOrder = kOverlaySortingOrder;
  SceneObject& root = canvas.sceneObject();
  // Kept across scene loads, so that a load during the ad does not take it down before it has run.
  engine.dontDestroyOnLoad(root);
  AdOverlay& o = root.addComponent<AdOverlay>();
  // Its own event system, for pointer presses in scenes that have none; the
  // overlay's keys are its own, so it navigates nothing.
  EventSystem& events = root.addComponent<EventSystem>();
  events.sendNavigationEvents = false;
  o.ownEvents_ = &events;
  o.system_ = &system;
  o.kind_ = placement.kind;
  o.placement_ = placement.name;
  // Negative times count as zero; with a zero duration the first update already ends the ad as
  // Finished.
  o.duration_ = std::max(0.0f, options.videoSeconds);
  o.closableAfter_ = std::max(0.0f, options.closableAfter);

  // The backdrop catches every press, so nothing beneath is reached.
  Image& back = ui::makeImage(root, "Backdrop", {}, {}, {0.04f, 0.04f, 0.07f, 0.97f});
  back.sceneObject().getComponent<RectTransform>()->stretch();

  Image& clip = ui::makeImage(root, "Clip", {0, 10}, {kClipW, kClipH}, {0.16f, 0.18f, 0.26f, 1});
  o.clip_ = clip.sceneObject().getComponent<RectTransform>();
  // animate() spaces the stripes by a sixth of their span, so this count must match: a seventh
  // would lie exactly on the first.
  for (int i = 0; i < 6; ++i) {
    Image& s = ui::makeImage(clip.sceneObject(), "Stripe", {}, {36, kClipH}, {0.22f, 0.25f, 0.35f, 1});
    s.raycastTarget = false;
    o.stripes_.push_back(s.sceneObject().getComponent<RectTransform>());
  }
  for (const Color& c : kBoxColours) {
    Image& b = ui::makeImage(clip.sceneObject(), "Box", {}, {44, 44}, c);
    b.cornerRadius = 6;
    b.raycastTarget = false;
    o.boxes_.push_back(b.sceneObject().getComponent<RectTransform>());
  }
  Image& hero = ui::makeImage(clip.sceneObject(), "Hero", {}, {90, 90}, {0.93f, 0.93f, 0.90f, 1});
  hero.cornerRadius = 45;
  hero.raycastTarget = false;
  o.hero_ = hero.sceneObject().getComponent<RectTransform>();
  caption(clip.sceneObject(), "Title", "DUNGEON ACTION", {0, 100}, {kClipW, 40}, 30).bold = true;
  caption(clip.sceneObject(), "Tagline", "New arenas every week", {0, -110}, {kClipW, 30}, 18);

  // The clip is centred at 10 and reaches 150 down to -140; the bar's centre is ten below that, at
  // -150.
  Image& bar = ui::makeImage(root, "Progress", {0, 10 - kClipH / 2 - 10}, {kClipW, 6}, {0.95f, 0.75f, 0.25f, 1});
  bar.type = Image::Type::Filled;
  bar.fillAmount = 0;
  o.progress_ = &bar;

  const bool rewarded = placement.kind == AdsOptions::Kind::Rewarded;
  std::string badge = rewarded ? "Rewarded video" : "Advertisement";
  if (testMode) badge += "  (test mode)";
  caption(root, "Badge", badge, {-80, 200}, {400, 30}, 16, TextAnchor::MiddleLeft);
  o.countdown_ = &caption(root, "Countdown", "", {0, -185}, {kClipW, 30}, 18);

  Button& close = ui::makeButton(root, "Close", rewarded ? "Skip" : "Close", {220, 200}, {120, 40});
  // Holds a Ref, not the reference, so a press that comes after the overlay is gone does nothing.
  close.onClick.addListener([ref = Ref<AdOverlay>(o)] {
    if (AdOverlay* p = ref.get()) p->close();
  });
  o.closeButton_ = &close;
  o.closeCaption_ = close.sceneObject().getComponentInChildren<Text>();
  o.hold();
  o.animate();
  return o;
}

bool AdOverlay::closable() const {
  if (ended_) return false;
  // A rewarded ad may be left at once, at the price of a Skipped result. The small tolerance lets
  // a sum of frame times that rounds just short of the limit count as reaching it.
  return kind_ == AdsOptions::Kind::Rewarded || elapsed_ + 1e-6f >= closableAfter_;
}

void AdOverlay::close() {
  if (!closable()) return;
  end(elapsed_ + 1e-6f >= duration_ ? ads::ShowResult::Finished : ads::ShowResult::Skipped);
}

void AdOverlay::update() {
  if (ended_) return;
  Engine& e = sceneObject().engine();
  // Unscaled, because hold() sets the time scale to zero and a scaled delta would never advance
  // the ad.
  elapsed_ += e.time().unscaledDelta;
  // Repeated every frame, since the time scale may be set again or another event system may appear
  // while the ad runs.
  hold();
  if (InputSystem* in = e.system<InputSystem>()) {
    bool closeKey = in->keyDown(Key::Escape) || in->keyDown(Key::Return) || in->keyDown(Key::KeypadEnter) ||
                    in->keyDown(Key::Backspace) || in->anyGamepadButtonDown(GamepadButton::East) ||
                    in->anyGamepadButtonDown(GamepadButton::South);
    // Read before the time check, yet a key pressed on the very frame the time runs out still
    // gives Finished, as close() compares the elapsed time itself.
    if (closeKey) close();
  }
  if (ended_) return;
  if (elapsed_ + 1e-6f >= duration_) {
    end(ads::ShowResult::Finished);
    return;
  }
  animate();
}

void AdOverlay::onDestroy() {
  // Taken away by someone else: the caller still gets an answer.
  if (!ended_) end(ads::ShowResult::Failed);
}

void AdOverlay::end(ads::ShowResult result) {
  if (ended_) return;
  // Set before anything else, so that a call coming back here from the steps below, such as
  // through onDestroy(), returns at once. The game is released before the system hears the result.
  ended_ = true;
  releaseGame();
  if (system_) system_->finish(*this, result);
  if (!sceneObject().destroyRequested()) sceneObject().engine().destroy(&sceneObject());
}

void AdOverlay::hold() {
  if (ended_) return;
  Engine& e = sceneObject().engine();
  // Only a non-zero scale is saved, so the overlay's own zero never replaces the game's value. A
  // scale of 0.5 set during the ad is saved and comes back at the end.
  if (e.time().timeScale != 0) {
    savedTimeScale_ = e.time().timeScale;
    e.time().timeScale = 0;
  }
  for (EventSystem* es : e.findObjectsOfType<EventSystem>()) {
    // Systems that are already silent are not listed, so releaseGame() does not switch on one the
    // game had turned off, and repeated calls list none twice.
    if (es == ownEvents_.get() || !es->sendNavigationEvents) continue;
    es->sendNavigationEvents = false;
    quietened_.push_back(Ref<EventSystem>(es));
  }
}

void AdOverlay::releaseGame() {
  sceneObject().engine().time().timeScale = savedTimeScale_;
  for (auto& r : quietened_)
    if (EventSystem* es = r.get()) es->sendNavigationEvents = true;
  quietened_.clear();
}

void AdOverlay::animate() {
  const float t = elapsed_;
  // Stripes drift to the right and wrap; boxes bounce on their own paths;
  // the hero pulses in the middle.
  for (std::size_t i = 0; i < stripes_.size(); ++i)
    if (RectTransform* s = stripes_[i].get()) {
      // Kept inside the clip: the stripe's centre runs over the width less its own.
      const float span = kClipW - 36;
      // The span is 560 - 36 = 524: stripe 0 starts at -262, its left edge on the clip's edge at
      // -280, and stripe 3 starts at 0.
      float x = std::fmod(t * 60.0f + static_cast<float>(i) * (span / 6), span) - span / 2;
      s->anchoredPosition = {x, 0};
    }
  for (std::size_t i = 0; i < boxes_.size(); ++i)
    if (RectTransform* b = boxes_[i].get()) {
      float k = static_cast<float>(i);
      // Sideways the centre stays within 240 of the middle, and upwards between -80 and 70, so a
      // box 44 wide never leaves the clip. The index changes speed and phase, which keeps the
      // paths apart.
      b->anchoredPosition = {std::sin(t * (0.9f + 0.23f * k) + k * 1.7f) * (kClipW / 2 - 40),
                             std::fabs(std::sin(t * (2.1f + 0.4f * k) + k)) * 150 - 80};
    }
  if (RectTransform* h = hero_.get()) {
    float s = 90 + 12 * std::sin(t * 3.0f);
    h->sizeDelta = {s, s};
  }
  if (Image* p = progress_.get()) p->fillAmount = duration_ > 0 ? std::min(1.0f, t / duration_) : 1;

  // Rounded up, so 4.2 seconds left reads 5 and 0 appears only when the time is up.
  const int left = static_cast<int>(std::ceil(std::max(0.0f, duration_ - t)));
  const int untilClose = static_cast<int>(std::ceil(std::max(0.0f, closableAfter_ - t)));
  if (Text* c = countdown_.get()) {
    if (kind_ == AdsOptions::Kind::Rewarded)
      c->text = "Reward in " + std::to_string(left) + " s";
    else if (untilClose > 0)
      c->text = "You can close this in " + std::to_string(untilClose) + " s";
    else
      c->text = "Ends in " + std::to_string(left) + " s";
  }
  // Asks the same rule as close(), so button and keys open at the same moment.
  if (Button* b = closeButton_.get()) b->interactable = closable();
}

}  // namespace eng

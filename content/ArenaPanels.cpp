/*
 * Builds the arena's screens as scene objects under a given canvas and hands back plain pointers
 * to the parts other code fills in or listens to. The heads-up box comes first, because the
 * level-complete panel's score counts from that box's rating slider. Both end panels are assembled
 * whole and then switched off, so showing one later only takes setActive(true). From then on
 * PanelFocus, sitting on the panel, turns navigation on and picks a button.
 */
#include "content/ArenaPanels.h"

#include <cmath>
#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/SynthClips.h"
#include "engine/core/Engine.h"
#include "engine/menu/FocusKeeper.h"
#include "engine/menu/MenuWidgets.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "progress/ArenaHud.h"
#include "progress/Score.h"

namespace content {
namespace {

namespace menu = eng::menu;
using eng::Color;
using eng::SceneObject;
using eng::Vec2;

// While an end panel shows, the keyboard and the gamepad work it as they do
// the menus: the event system navigates (the scene's one does so otherwise
// only while the pause menu is open) and the panel's first usable button has
// the focus, kept there by a focus keeper, so that Return or A takes it.
class PanelFocus : public eng::Behaviour {
 public:
  std::vector<eng::Ref<SceneObject>> buttons;  // in the order of preference

  // Navigation is switched on again in each frame the panel shows, but the focus is chosen once
  // per showing, so the player can move it afterwards. With no event system the method leaves
  // before focused_ is set and tries again in the next frame.
  void lateUpdate() override {
    eng::EventSystem* es = eng::EventSystem::current();
    if (!es) return;
    es->sendNavigationEvents = true;
    if (focused_) return;
    focused_ = true;
    // The first button that still exists and is active wins: if Next level is switched off, Menu
    // gets the focus. The buttons must be in their final state by the panel's first lateUpdate,
    // since the search isn't repeated during that showing.
    for (const eng::Ref<SceneObject>& b : buttons)
      if (b && b->activeInHierarchy()) {
        if (auto* keeper = sceneObject().getComponent<menu::FocusKeeper>()) keeper->setFocus(b.get());
        return;
      }
  }
  // Hiding the panel forgets the choice, so the next showing picks a button afresh.
  void onDisable() override { focused_ = false; }

 private:
  bool focused_ = false;
};

// The keeper goes on the same object as PanelFocus, which looks for it there with getComponent.
void focusOnShow(SceneObject& panel, std::initializer_list<SceneObject*> buttons) {
  panel.addComponent<menu::FocusKeeper>();
  auto& focus = panel.addComponent<PanelFocus>();
  for (SceneObject* b : buttons) focus.buttons.emplace_back(b);
}

// A five-pointed star, white on clear, to be tinted by its image.
eng::SpritePtr starSprite() {
  // Drawn on the first call and shared by all the star images, grey and gold, since the colour
  // comes from each image.
  static const eng::SpritePtr star = [] {
    // An odd size gives the star an exact centre pixel, 16, so x and y run evenly from -1 to 1.
    constexpr int n = 33;
    auto s = std::make_shared<eng::Sprite>("star", n, n, Color{1, 1, 1, 0});
    // Inside when the point's radius is below the star's outline at its angle.
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        const float dx = (static_cast<float>(x) - 16) / 16, dy = (16 - static_cast<float>(y)) / 16;
        const float r = std::sqrt(dx * dx + dy * dy);
        const float a = std::atan2(dx, dy);  // 0 at the top point
        const float sector = 6.2831853f / 5;
        // Folds the angle into the nearest of five 72 degree sectors. At 0 degrees t is 0 and the
        // outline reaches 1.0; at 36 degrees t is 1 and it drops to 0.45; at 72 degrees t is 0
        // again for the next point.
        const float t = std::fabs(std::remainder(a, sector)) / (sector / 2);  // 0 at a point, 1 between
        const float outline = 1.0f * (1 - t) + 0.45f * t;
        if (r <= outline) s->set(x, y, {1, 1, 1, 1});
      }
    return eng::SpritePtr(s);
  }();
  return star;
}

// The counting sound: quick rising ticks that loop while the score counts.
eng::AudioClipPtr tallyClip() {
  static const eng::AudioClipPtr clip = [] {
    const int rate = eng::kClipRate;
    const int tick = rate / 15;  // fifteen ticks a second
    // Two ticks make up the loop, a lower one and a higher one, so repeating it alternates the
    // pitches.
    std::vector<float> s(static_cast<std::size_t>(tick * 2));
    for (std::size_t i = 0; i < s.size(); ++i) {
      const bool second = static_cast<int>(i) >= tick;
      // Time restarts with each tick, so each begins at the sine's zero. By its end, after 1/15 s,
      // the decay has brought it to about 0.4 percent, which keeps the joins free of clicks.
      const double t = static_cast<double>(static_cast<int>(i) % tick) / rate;
      const double hz = second ? 1320.0 : 990.0;
      s[i] = static_cast<float>(0.35 * std::sin(6.283185307 * hz * t) * std::exp(-t / 0.012));
    }
    return eng::makeClip("tally", 1, rate, std::move(s));
  }();
  return clip;
}

eng::Image& darkBox(SceneObject& parent, const std::string& name, Vec2 at, Vec2 size) {
  eng::Image& box = eng::ui::makeImage(parent, name, at, size, {0.06f, 0.07f, 0.10f, 0.55f});
  box.cornerRadius = 6;
  box.raycastTarget = false;
  return box;
}

}  // namespace

ArenaHudParts buildArenaHud(SceneObject& canvas) {
  ArenaHudParts hud;
  SceneObject& box = darkBox(canvas, "Arena HUD", {-480, 288}, {300, 134}).sceneObject();
  hud.level = &menu::label(box, "Level", "", {0, 46}, {280, 30}, 24);
  hud.level->bold = true;
  hud.wave = &menu::label(box, "Wave", "", {0, 16}, {280, 26}, 18);
  hud.health = &menu::label(box, "Health", "", {0, -10}, {280, 24}, 16);
  hud.coins = &menu::label(box, "Coins", "", {0, -34}, {280, 24}, 16);
  hud.coins->color = {1.0f, 0.85f, 0.35f, 1};
  menu::label(box, "Rating caption", "Rating", {-104, -56}, {70, 20}, 13).color = menu::style::dim;
  hud.rating = &eng::ui::makeSlider(box, "Rating", {30, -56}, {190, 12}, 0, 10);
  // A display only: the player can't drag the bar, whose value the score counts from.
  hud.rating->interactable = false;
  hud.rating->fillColor = menu::style::accent;
  hud.rating->setValue(10);
  auto& chime = box.addComponent<eng::AudioSource>();
  chime.setClip(eng::clipLibrary().get(eng::clipnames::coin));
  chime.setVolume(0.6f);
  hud.chime = &chime;
  return hud;
}

LevelCompleteParts buildLevelCompletePanel(SceneObject& canvas, const std::string& title, eng::Slider& rating) {
  LevelCompleteParts out;
  eng::Image& bg = menu::panel(canvas, "nextlevel", {0, 10}, {560, 400});
  SceneObject& panel = bg.sceneObject();
  out.panel = &panel;
  out.title = &menu::title(panel, "Title", title, {0, 160}, {520, 50});
  menu::label(panel, "Score caption", "Score", {0, 112}, {300, 28}, 18).color = menu::style::dim;
  eng::Text& count = menu::label(panel, "Score", "0", {0, 72}, {300, 56}, 48);
  count.bold = true;
  count.color = menu::style::accent;

  auto& tally = panel.addComponent<score>();
  tally.text = &count.sceneObject();
  tally.player = &rating.sceneObject();
  // Each star shows grey where it is yet to come, gold once it is earned.
  const float xs[] = {-150, -50, 50, 150};
  // Addresses of the tally's four fields, in the same order as xs, so that star1 is the leftmost.
  eng::Ref<SceneObject>* stars[] = {&tally.star1, &tally.star2, &tally.star3, &tally.star4};
  for (int i = 0; i < 4; ++i) {
    const std::string name = "Star " + std::to_string(i + 1);
    eng::Image& slot = eng::ui::makeImage(panel, name + " slot", {xs[i], -6}, {78, 78}, {0.30f, 0.31f, 0.36f, 1});
    slot.sprite = starSprite();
    slot.raycastTarget = false;
    // The gold star is a child of its slot with no offset and the same size, so once active it
    // covers the grey one exactly.
    eng::Image& star = eng::ui::makeImage(slot.sceneObject(), name, {}, {78, 78}, {1.0f, 0.80f, 0.22f, 1});
    star.sprite = starSprite();
    star.raycastTarget = false;
    star.sceneObject().setActive(false);
    *stars[i] = &star.sceneObject();
  }
  // The looping sound has an object of its own, switched off here, so that the tally can turn the
  // sound on and off without touching the panel.
  SceneObject& voice = eng::createObject("Counting sound", &panel.transform());
  auto& sound = voice.addComponent<eng::AudioSource>();
  sound.setClip(tallyClip());
  sound.setLoop(true);
  sound.setPlayOnAwake(true);
  voice.setActive(false);
  tally.scrollVoice = &voice;

  out.summary = &menu::label(panel, "Summary", "", {0, -76}, {520, 26}, 16);
  out.summary->color = menu::style::dim;
  out.tally = &tally;
  out.next = &menu::button(panel, "Next level", "Next level", {-120, -140}, {210, 48});
  out.menu = &menu::button(panel, "Menu", "Menu", {120, -140}, {210, 48});
  panel.addComponent<EnemiesFallOnFinish>();
  // Next level comes before Menu, so it has the focus whenever it is usable.
  focusOnShow(panel, {&out.next->sceneObject(), &out.menu->sceneObject()});
  panel.setActive(false);
  return out;
}

// Follows the level-complete panel's pattern: build everything, prefer the button that goes on
// playing, then hide the panel.
DefeatParts buildDefeatPanel(SceneObject& canvas) {
  DefeatParts out;
  eng::Image& bg = menu::panel(canvas, "Defeat", {0, 10}, {520, 300});
  SceneObject& panel = bg.sceneObject();
  out.panel = &panel;
  menu::title(panel, "Title", "Defeated", {0, 100}, {480, 50});
  menu::label(panel, "About", "The robots got the better of you this time.", {0, 40}, {480, 30}, 18);
  out.retry = &menu::button(panel, "Try again", "Try again", {-120, -80}, {210, 48});
  out.menu = &menu::button(panel, "Menu", "Menu", {120, -80}, {210, 48});
  focusOnShow(panel, {&out.retry->sceneObject(), &out.menu->sceneObject()});
  panel.setActive(false);
  return out;
}

}  // namespace content

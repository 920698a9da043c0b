/*
 * Redraws the run's figures on each GUI call from the live player, progress and tagged objects,
 * keeping no copy of its own. The line methods build the text and onGUI only places it, so the
 * text can be read without drawing. An empty player or progress reference shows a dash instead of
 * numbers.
 */
#include "scenes/RunHud.h"

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/menu/PauseMenu.h"
#include "engine/ui/Gui.h"
#include "play/PlayerVitals.h"
#include "scenes/RunProgress.h"

int RunHud::robotsLeft() {
  int n = 0;
  // A robot leaves the count as soon as its removal is requested, even if the search still finds
  // it.
  for (const eng::SceneObject* o : eng::engine().findObjectsWithTag("Enemy1"))
    if (!o->destroyRequested()) ++n;
  return n;
}

std::string RunHud::healthLine() const {
  const PlayerVitals* p = player.get();
  return p ? "Health " + std::to_string(p->hitPoints) + " / " + std::to_string(p->maxHitPoints) : "Health -";
}

std::string RunHud::robotsLine() const { return "Robots left " + std::to_string(robotsLeft()); }

std::string RunHud::depthLine() const {
  const RunProgress* r = progress.get();
  if (!r) return "Depth -";
  return "Depth " + std::to_string(r->depth()) + "   best " + std::to_string(r->bestDepth());
}

void RunHud::onGUI() {
  using eng::Rect;
  // The pause menu's panel covers the corner the lines are drawn in.
  if (eng::menu::pauseMenuOpen(eng::engine())) return;
  eng::gui::box(Rect(12, 12, 230, 84));
  eng::gui::label(Rect(24, 18, 210, 22), healthLine());
  eng::gui::label(Rect(24, 42, 210, 22), robotsLine());
  eng::gui::label(Rect(24, 66, 210, 22), depthLine());
  const PlayerVitals* p = player.get();
  if (p && p->sinceHurt() < 0.25f) {
    auto* input = eng::engine().system<eng::InputSystem>();
    const eng::Vec2 s = input ? input->screenSize() : eng::Vec2{1280, 720};
    // Half the label's width of 120 is taken off the middle: a screen 1280 wide puts it from 580
    // to 700.
    eng::gui::label(Rect(s.x * 0.5f - 60, 110, 120, 24), "<color=#ff4040><b>HIT</b></color>");
  }
}

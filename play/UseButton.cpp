/*
 * Gathers the levers once at start, so one created later is not considered, then offers the button
 * on each GUI pass while a lever can be activated and the pause menu is closed.
 */
#include "play/UseButton.h"

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/menu/PauseMenu.h"
#include "engine/ui/Gui.h"
#include "play/LeverLogic.h"

void UseButton::start() {
  for (LeverLogic* l : sceneObject().engine().findObjectsOfType<LeverLogic>(true)) levers_.emplace_back(l);
}

eng::Rect UseButton::rectOn(eng::Vec2 screen) const {
  // With the default margins, a 1000 x 600 screen gives x = 1000 - 40 - 140 = 820 and y = 600 *
  // 0.45 = 270.
  return {screen.x - rightMargin - kWidth, screen.y * topShare, kWidth, kHeight};
}

bool UseButton::anyReady() const {
  for (const auto& l : levers_)
    if (l && l->canActivate) return true;
  return false;
}

void UseButton::onGUI() {
  auto* input = sceneObject().engine().system<eng::InputSystem>();
  if (!input || !anyReady() || eng::menu::pauseMenuOpen(sceneObject().engine())) return;
  if (eng::gui::button(rectOn(input->screenSize()), "Use (E)")) {
    // Both apply at the next roll: E reads pressed and released in that frame.
    input->pressKey(eng::Key::E);
    input->releaseKey(eng::Key::E);
  }
}

/*
 * Turns a held mouse button into an aim direction on two virtual axes. Enabling swaps in a binding
 * table without mouse movement for those axes, and disabling puts the saved one back. In between,
 * update holds the axes while an aim lasts and stop releases them, with holding_ recording whether
 * this component has them.
 */
#include "play/PointerAim.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/input/TouchStick.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiFrame.h"
#include "engine/ui/UiSystem.h"

namespace {
eng::InputSystem* inputOf() { return eng::engine().system<eng::InputSystem>(); }

// A press at `p` goes to an on-screen stick, a canvas element that catches
// presses or an immediate-mode control.
bool uiTakes(eng::Engine& e, const eng::InputSystem& input, eng::Vec2 p) {
  const auto sticks = eng::TouchStick::enabledSticks(e);
  if (std::any_of(sticks.begin(), sticks.end(), [&](const eng::TouchStick* s) { return s->area.contains(p); }))
    return true;
  if (eng::UiSystem* ui = eng::UiSystem::current(); ui && ui->gui().controlAt(p)) return true;
  return eng::UiFrame::build(e, input.screenSize()).raycast(p) != nullptr;
}
}  // namespace

void PointerAim::onEnable() {
  eng::InputSystem* input = inputOf();
  // A second enable without a disable would save the already filtered table and lose the full one.
  if (!input || swapped_) return;
  saved_ = input->axisBindings();
  std::vector<eng::AxisBinding> kept;
  for (const eng::AxisBinding& b : saved_)
    if (b.kind != eng::AxisBinding::Kind::MouseMovement || (b.name != horizontalAxis && b.name != verticalAxis))
      kept.push_back(b);
  input->setAxisBindings(std::move(kept));
  swapped_ = true;
}

void PointerAim::onDisable() {
  // An aim in progress must end here, since update no longer runs to release the axes.
  stop();
  eng::InputSystem* input = inputOf();
  if (input && swapped_) input->setAxisBindings(saved_);
  swapped_ = false;
}

void PointerAim::stop() {
  // Idle frames call this too; without the check they would release axes that an on-screen stick
  // may be holding.
  if (!holding_) return;
  holding_ = false;
  if (eng::InputSystem* input = inputOf()) {
    input->virtualInput().releaseAxis(horizontalAxis);
    input->virtualInput().releaseAxis(verticalAxis);
  }
}

void PointerAim::update() {
  eng::InputSystem* input = inputOf();
  if (!input) return;
  const bool down = input->mouseButtonDown(0) || input->mouseButtonDown(1);
  const bool held = input->mouseButton(0) || input->mouseButton(1);
  const eng::Vec2 mouse = input->mousePosition();
  // Judged at the press, not each frame, so a drag that began on a control doesn't start aiming
  // when it slides off.
  if (down && !holding_) pressOnUi_ = uiTakes(eng::engine(), *input, mouse);
  eng::Camera* camera = eng::Camera::main();
  if (!held || pressOnUi_ || !aimFrom || !camera) {
    stop();
    if (!held) pressOnUi_ = false;
    return;
  }
  const eng::Vec3 from = camera->worldToScreenPoint(aimFrom->transform().position());
  eng::Vec2 dir = mouse - eng::Vec2{from.x, from.y};
  const float length = dir.length();
  // A pointer 30 pixels right of and 40 above the player gives (0.6, 0.8); one right on the player
  // gives zero instead of a division by almost nothing.
  dir = length > 1e-3f ? dir / length : eng::Vec2{};
  if (!holding_) {
    input->virtualInput().holdAxis(horizontalAxis);
    input->virtualInput().holdAxis(verticalAxis);
    holding_ = true;
  }
  input->virtualInput().setAxis(horizontalAxis, dir.x);
  input->virtualInput().setAxis(verticalAxis, dir.y);
}

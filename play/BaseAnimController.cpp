/*
 * Draws the shared buttons and passes a click to the animator looked up once in awake.
 */
#include "play/BaseAnimController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Gui.h"

void BaseAnimController::awake() { _anim = sceneObject().getComponent<eng::Animator>(); }

void BaseAnimController::onGUI() { BaseButtons(); }

void BaseAnimController::BaseButtons() {
  triggerButton(10, 10, "Run", _runTr);
  triggerButton(10, 80, "Atack_0", _atack_0_Tr);
  triggerButton(10, 380, "GetDamage", _gd_Tr);
  triggerButton(10, 500, "Die", _dieTr);
  triggerButton(screenWidth() - 110, 10, "Idle", "Idle");
}

void BaseAnimController::triggerButton(float x, float y, const char* label, const std::string& trigger) {
  // The button is tested first, so it is drawn even without an animator; a click then does
  // nothing.
  if (eng::gui::button({x, y, kButtonWidth, kButtonHeight}, label) && _anim) _anim->setTrigger(trigger);
}

float BaseAnimController::screenWidth() {
  const auto* input = eng::engine().system<eng::InputSystem>();
  // A width of 0 puts the Idle button at x -110, off the left edge.
  return input ? input->screenSize().x : 0;
}

/*
 * Polls the back input on each update and turns it into a click on the linked button, once a row
 * of early returns has ruled out the cases where the press must be ignored.
 */
#include "engine/menu/BackKey.h"

#include "engine/ads/Advertising.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace eng::menu {

void BackKey::update() {
  InputSystem* in = sceneObject().engine().system<InputSystem>();
  if (!in || ads::isShowing()) return;
  if (!in->keyDown(Key::Escape) && !in->anyGamepadButtonDown(GamepadButton::East)) return;
  Button* b = button.get();
  if (!b || !b->sceneObject().activeInHierarchy()) return;
  // A panel without a CanvasGroup counts as fully shown.
  if (const CanvasGroup* g = sceneObject().getComponent<CanvasGroup>(); g && g->alpha < 0.99f) return;
  b->click();
}

BackKey& addBackKey(SceneObject& panel, Button& back) {
  BackKey& k = panel.addComponent<BackKey>();
  k.button = &back;
  return k;
}

}  // namespace eng::menu

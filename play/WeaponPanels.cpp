/*
 * Each override calls the base version first, which keeps the shared buttons, then passes
 * position, caption and its own trigger name to triggerButton.
 */
#include "play/WeaponPanels.h"

void Axe::BaseButtons() {
  BaseAnimController::BaseButtons();
  triggerButton(10, 130, "Atack_1", _atack_1);
}

void Spear::BaseButtons() {
  BaseAnimController::BaseButtons();
  triggerButton(10, 260, "Threaten", _threaten);
}

void Spear_Shield::BaseButtons() {
  BaseAnimController::BaseButtons();
  triggerButton(10, 140, "Threaten", _threaten);
}

void Sword_Shield::BaseButtons() {
  BaseAnimController::BaseButtons();
  triggerButton(10, 130, "Atack_1", _atack_1);
  // The button above starts at 130 and is 50 high, so this one sits flush below it; a smaller y
  // would overlap.
  triggerButton(10, 180, "Atack_2", _atack_2);
  triggerButton(10, 250, "Threaten", _threaten);
  triggerButton(10, 430, "GetDamage_1", _gd_1);
}

void Weaponless::BaseButtons() {
  BaseAnimController::BaseButtons();
  triggerButton(10, 140, "LookInStumik", _lookInStumik);
  triggerButton(10, 200, "Walk", _walk);
}

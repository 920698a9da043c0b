#pragma once
// The named axes and how they are fed: a table of bindings, several per name.
// An axis reads the binding of its name with the largest magnitude, so the
// keyboard and a gamepad stick can both drive "Horizontal".
//
// Binding kinds:
//   Keys            positive/negative keys (and alternates, and gamepad buttons).
//                   The smoothed value walks towards the pressed direction at
//                   `sensitivity` units per second and back to 0 at `gravity`
//                   units per second; with `snap` a press of the opposite
//                   direction first jumps to 0. Values under `dead` read 0.
//                   The raw value is -1, 0 or 1 (both directions held: 0).
//   MouseMovement   this frame's mouse movement in pixels (or wheel steps) times
//                   `sensitivity`; y is positive upwards. Smoothed equals raw.
//   GamepadStick    a gamepad axis with the dead zone `dead` cut out and the rest
//                   rescaled to reach 1 at full tilt, times `sensitivity`.
//                   Smoothed equals raw.
// `invert` negates the value. Smoothing runs on unscaled time, so menus keep
// working while the game is paused.
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Keys.h"

namespace eng {

struct AxisBinding {
  enum class Kind { Keys, MouseMovement, GamepadStick };
  enum class MouseAxis { X, Y, Wheel };

  std::string name;
  Kind kind = Kind::Keys;
  Key positive = Key::None, negative = Key::None;
  Key altPositive = Key::None, altNegative = Key::None;
  GamepadButton positiveButton = GamepadButton::None, negativeButton = GamepadButton::None;
  MouseAxis mouseAxis = MouseAxis::X;
  GamepadAxis stick = GamepadAxis::LeftX;
  int gamepad = -1;  // -1: any connected gamepad (the one tilted most)
  float gravity = 3, sensitivity = 3, dead = 0.001f;
  bool snap = true, invert = false;
};

// The default table: "Horizontal" and "Vertical" from the arrow keys, WASD,
// the d-pad and the left stick; "Mouse X" and "Mouse Y" from the mouse
// movement and the right stick; "Mouse ScrollWheel" from the wheel.
std::vector<AxisBinding> defaultAxisBindings();

}  // namespace eng

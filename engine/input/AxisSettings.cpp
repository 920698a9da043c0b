/*
 * Builds the default axis table from three small helpers, one per binding kind. Each helper starts
 * from a default AxisBinding and sets only what its kind needs, and names repeat in the table on
 * purpose so that several devices feed one axis.
 */
#include "engine/input/AxisSettings.h"

namespace eng {
namespace {

// Gravity, sensitivity, dead and snap keep the struct's defaults: 3, 3, 0.001 and true.
AxisBinding keys(std::string name, Key pos, Key neg, Key altPos, Key altNeg, GamepadButton padPos,
                 GamepadButton padNeg) {
  AxisBinding b;
  b.name = std::move(name);
  b.kind = AxisBinding::Kind::Keys;
  b.positive = pos;
  b.negative = neg;
  b.altPositive = altPos;
  b.altNegative = altNeg;
  b.positiveButton = padPos;
  b.negativeButton = padNeg;
  return b;
}

// At 0.1 per pixel, a move of 30 pixels in a frame reads 3.
AxisBinding mouse(std::string name, AxisBinding::MouseAxis axis) {
  AxisBinding b;
  b.name = std::move(name);
  b.kind = AxisBinding::Kind::MouseMovement;
  b.mouseAxis = axis;
  b.gravity = 0;
  b.dead = 0;
  b.sensitivity = 0.1f;
  return b;
}

AxisBinding stick(std::string name, GamepadAxis axis, bool invert) {
  AxisBinding b;
  b.name = std::move(name);
  b.kind = AxisBinding::Kind::GamepadStick;
  b.stick = axis;
  b.gravity = 0;
  b.dead = 0.19f;
  b.sensitivity = 1;
  b.invert = invert;
  return b;
}

}  // namespace

// The vertical stick entries are inverted because SDL reports a stick pushed down as positive,
// while up is positive here.
std::vector<AxisBinding> defaultAxisBindings() {
  using G = GamepadButton;
  return {
      keys("Horizontal", Key::Right, Key::Left, Key::D, Key::A, G::DpadRight, G::DpadLeft),
      keys("Vertical", Key::Up, Key::Down, Key::W, Key::S, G::DpadUp, G::DpadDown),
      stick("Horizontal", GamepadAxis::LeftX, false),
      stick("Vertical", GamepadAxis::LeftY, true),
      mouse("Mouse X", AxisBinding::MouseAxis::X),
      mouse("Mouse Y", AxisBinding::MouseAxis::Y),
      stick("Mouse X", GamepadAxis::RightX, false),
      stick("Mouse Y", GamepadAxis::RightY, true),
      mouse("Mouse ScrollWheel", AxisBinding::MouseAxis::Wheel),
  };
}

}  // namespace eng

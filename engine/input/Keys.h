#pragma once
// Keys, mouse buttons and gamepad controls as the engine names them. Keys
// follow the key printed on the keyboard (the layout's key code), not the
// physical position, so "E" is E on every layout.
#include <cstddef>
#include <string_view>

namespace eng {

enum class Key : unsigned char {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Up, Down, Left, Right,
  Space, Return, Escape, Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
  LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
  KeypadEnter, KeypadPlus, KeypadMinus,
  Minus, Equals, Comma, Period, Slash,
  Count
};
inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Count);

// Mouse buttons by index: 0 left, 1 right, 2 middle, 3 and 4 the side buttons.
inline constexpr int kMouseButtonCount = 5;

// Gamepad buttons in the layout of a standard controller (A at the bottom).
enum class GamepadButton : unsigned char {
  South, East, West, North,  // A, B, X, Y
  Back, Guide, Start,
  LeftStick, RightStick, LeftShoulder, RightShoulder,
  DpadUp, DpadDown, DpadLeft, DpadRight,
  Count,
  None = 255
};
inline constexpr std::size_t kGamepadButtonCount = static_cast<std::size_t>(GamepadButton::Count);

// Stick axes run from -1 to 1, with y positive DOWN as the controller
// reports it (the default "Vertical" binding inverts it); triggers run 0 to 1.
enum class GamepadAxis : unsigned char { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Count };
inline constexpr std::size_t kGamepadAxisCount = static_cast<std::size_t>(GamepadAxis::Count);

// "A", "Up", "Return", ...; "None" for Key::None.
std::string_view keyName(Key k);
// The key with that name (case-insensitive), or Key::None.
Key keyFromName(std::string_view name);

}  // namespace eng

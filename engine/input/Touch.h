#pragma once
// One finger on the screen (or the mouse emulated as one), and the pointer
// view that the UI reads: the mouse's primary button and every real touch.
#include "engine/math/Vec.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;          // smallest free id when the finger went down; stable while it stays
  Vec2 position;             // screen pixels, origin bottom-left, y up
  Vec2 deltaPosition;        // movement during this frame
  TouchPhase phase = TouchPhase::Began;
  bool fromMouse = false;    // the mouse emulated as a touch
};

// The mouse's pointer id in InputSystem::pointers(); touches use their finger ids.
inline constexpr int kMousePointerId = -1;

struct Pointer {
  int id = kMousePointerId;
  Vec2 position;             // screen pixels, origin bottom-left, y up
  Vec2 delta;
  bool down = false;         // went down this frame
  bool held = false;         // down at the end of this frame
  bool up = false;           // went up this frame
  bool isMouse() const { return id == kMousePointerId; }
};

}  // namespace eng

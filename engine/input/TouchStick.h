#pragma once
// An on-screen stick. The pointer (finger or mouse) that goes down inside
// `area` drives it until it lifts: value = (pointer - centre) / radius,
// clamped to unit length, y up. On release the value returns to 0. While it
// is driven the stick holds its two virtual axes (an empty name feeds
// nothing), so virtualAxis() reads the stick instead of the physical axis.
//
// The input system drives every enabled stick right after rolling the input,
// before the frame's fixed steps. When the stick's object carries a UI
// rectangle inside a canvas, the UI keeps `area` on that rectangle, draws
// the stick (a base circle and a knob) in its place among the canvas's
// elements, and sets `pressFilter` so that UI in front of the stick, and
// canvas groups that block raycasts, keep presses off it. Otherwise set
// `area` yourself.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/input/Rect.h"
#include "engine/math/Vec.h"

namespace eng {

class Engine;
class InputSystem;

class TouchStick : public Behaviour {
 public:
  ~TouchStick() override;

  std::string horizontalAxisName = "Horizontal";
  std::string verticalAxisName = "Vertical";
  Rect area;                 // screen pixels, origin bottom-left, y up
  float radius = 0;          // pixels to full tilt; 0: half the shorter side of the area
  bool floating = false;     // the centre is where the pointer went down, not the area's centre
  Color baseColor{1, 1, 1, 0.25f};
  Color knobColor{1, 1, 1, 0.6f};
  bool visible = true;
  // When set, a press starts the stick only where this returns true.
  std::function<bool(Vec2)> pressFilter;

  Vec2 value() const { return value_; }
  bool active() const { return pointerId_.has_value(); }
  // The centre the value is measured from (the area's centre when idle).
  Vec2 origin() const { return active() ? origin_ : area.center(); }
  float effectiveRadius() const;

  // One frame of driving, from the pointers of `input`.
  void process(InputSystem& input);
  // Drives the enabled sticks of `engine`, in the order they were enabled.
  static void processAll(Engine& engine, InputSystem& input);
  static std::vector<TouchStick*> enabledSticks(const Engine& engine);

  void onEnable() override;
  void onDisable() override;

 private:
  void release(InputSystem* input);
  void feed(InputSystem& input);

  std::optional<int> pointerId_;
  Vec2 origin_;
  Vec2 value_;
  InputSystem* heldBy_ = nullptr;  // the system whose virtual axes this stick holds
};

}  // namespace eng

/*
 * Turns a press inside an on-screen area into values for two virtual axes. Enabling lists a stick
 * in a registry shared by all engines; processAll picks out one engine's sticks and lets process
 * follow their pointers. A press takes hold of the named axes, driven frames feed them, and
 * release zeroes them and lets go.
 */
#include "engine/input/TouchStick.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"

namespace eng {
namespace {
// Enabled sticks of every engine, in the order they were enabled.
std::vector<TouchStick*>& registry() {
  static std::vector<TouchStick*> sticks;
  return sticks;
}
}  // namespace

TouchStick::~TouchStick() { std::erase(registry(), this); }

void TouchStick::onEnable() {
  if (std::find(registry().begin(), registry().end(), this) == registry().end()) registry().push_back(this);
}

void TouchStick::onDisable() {
  // heldBy_ is null while the stick is idle, and release then touches no axis.
  release(heldBy_);
  std::erase(registry(), this);
}

std::vector<TouchStick*> TouchStick::enabledSticks(const Engine& engine) {
  std::vector<TouchStick*> out;
  for (TouchStick* s : registry())
    if (&s->sceneObject().engine() == &engine && s->isActiveAndEnabled()) out.push_back(s);
  return out;
}

void TouchStick::processAll(Engine& engine, InputSystem& input) {
  for (TouchStick* s : enabledSticks(engine)) s->process(input);
}

float TouchStick::effectiveRadius() const {
  return radius > 0 ? radius : 0.5f * std::min(area.width, area.height);
}

void TouchStick::process(InputSystem& input) {
  if (pointerId_) {
    const Pointer* p = input.pointer(*pointerId_);
    if (!p || !p->held) {
      release(&input);
      return;
    }
    // A finger lifted and put down again within one frame is a new press.
    if (p->down) release(&input);
  }
  if (!pointerId_) {
    for (const Pointer& p : input.pointers()) {
      // A press that also ended within this frame has down set but not held, and starts nothing.
      if (!p.down || !p.held || !area.contains(p.position)) continue;
      if (pressFilter && !pressFilter(p.position)) continue;
      pointerId_ = p.id;
      origin_ = floating ? p.position : area.center();
      heldBy_ = &input;
      if (!horizontalAxisName.empty()) input.virtualInput().holdAxis(horizontalAxisName);
      if (!verticalAxisName.empty()) input.virtualInput().holdAxis(verticalAxisName);
      break;
    }
    if (!pointerId_) return;
  }
  const Pointer* p = input.pointer(*pointerId_);
  float r = effectiveRadius();
  // With radius 50, a pointer 60 right and 80 up of the origin gives (1.2, 1.6), length 2, which
  // is cut to (0.6, 0.8).
  Vec2 v = r > 0 ? (p->position - origin_) / r : Vec2{};
  float len = v.length();
  if (len > 1) v = v / len;
  value_ = v;
  feed(input);
}

void TouchStick::feed(InputSystem& input) {
  if (!horizontalAxisName.empty()) input.virtualInput().setAxis(horizontalAxisName, value_.x);
  if (!verticalAxisName.empty()) input.virtualInput().setAxis(verticalAxisName, value_.y);
}

void TouchStick::release(InputSystem* input) {
  value_ = {};
  if (pointerId_ && input) {
    // The zero goes in before the hold is dropped: setAxis on an axis nobody holds would take a
    // new hold.
    feed(*input);
    if (!horizontalAxisName.empty()) input->virtualInput().releaseAxis(horizontalAxisName);
    if (!verticalAxisName.empty()) input->virtualInput().releaseAxis(verticalAxisName);
  }
  pointerId_.reset();
  heldBy_ = nullptr;
}

}  // namespace eng

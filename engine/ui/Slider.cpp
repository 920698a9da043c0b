/*
 * Keeps a slider's value inside its range and turns pointer positions and directional moves into
 * new values. Every change of the value goes through set(), which clamps, rounds, stores and then
 * notifies. A press or drag becomes a fraction in normalizedAt(), which setNormalizedValue()
 * scales to the range. move() and findSelectable() apply matching axis rules, so a direction
 * either steps the value or passes the selection on.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Rounding.h"

namespace eng {

void Slider::set(float v, bool notify) {
  if (std::isnan(v)) return;
  float n = std::clamp(v, lo(), hi());
  if (whole_) n = static_cast<float>(roundToInt(n));
  if (n == value_) return;
  // Stored before the event fires, so a listener that reads value() sees the new one.
  value_ = n;
  if (notify) onValueChanged.invoke(value_);
}

void Slider::setMinValue(float v) {
  if (std::isnan(v) || v == min_) return;
  min_ = v;
  set(value_, true);
}

void Slider::setMaxValue(float v) {
  if (std::isnan(v) || v == max_) return;
  max_ = v;
  set(value_, true);
}

void Slider::setWholeNumbers(bool on) {
  if (on == whole_) return;
  whole_ = on;
  set(value_, true);
}

float Slider::normalizedValue() const {
  float span = hi() - lo();
  return span > 0 ? (value_ - lo()) / span : 0.0f;
}

void Slider::setNormalizedValue(float t) {
  if (std::isnan(t)) return;
  t = std::clamp(t, 0.0f, 1.0f);
  setValue(lo() + (hi() - lo()) * t);
}

float Slider::stepSize() const { return whole_ ? 1.0f : (hi() - lo()) * 0.1f; }

float Slider::normalizedAt(Vec2 pos, const Rect& rect) const {
  float t = horizontal() ? (rect.width > 0 ? (pos.x - rect.x) / rect.width : 0.0f)
                         : (rect.height > 0 ? (pos.y - rect.y) / rect.height : 0.0f);
  t = std::clamp(t, 0.0f, 1.0f);
  // A RightToLeft slider at x 100, 200 wide, pressed at x 150 has t 0.25 and returns 0.75.
  return reversed() ? 1 - t : t;
}

Selectable* Slider::findSelectable(MoveDirection dir, const UiFrame& frame) const {
  // Moves along the slider's own axis step it (see move) rather than navigate.
  bool along = horizontal() == (dir == MoveDirection::Left || dir == MoveDirection::Right);
  if (along && navigation.mode != Navigation::Mode::Explicit) return nullptr;
  return Selectable::findSelectable(dir, frame);
}

bool Slider::move(MoveDirection dir) {
  if (!isInteractable()) return false;
  bool along = horizontal() == (dir == MoveDirection::Left || dir == MoveDirection::Right);
  if (!along) return false;
  if (navigation.mode == Navigation::Mode::Explicit) {
    const Ref<Selectable>& target = dir == MoveDirection::Left ? navigation.selectOnLeft
                                  : dir == MoveDirection::Right ? navigation.selectOnRight
                                  : dir == MoveDirection::Up    ? navigation.selectOnUp
                                                                : navigation.selectOnDown;
    // Declining leaves the move to the explicit target, which findSelectable() looks up in this
    // mode.
    if (target) return false;
  }
  bool increase = dir == MoveDirection::Right || dir == MoveDirection::Up;
  if (reversed()) increase = !increase;
  setValue(value_ + (increase ? stepSize() : -stepSize()));
  // Also true at the end of the range, where set() changes nothing, so the move still counts as
  // used.
  return true;
}

}  // namespace eng

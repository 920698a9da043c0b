#pragma once
// A slider over [minValue, maxValue] (given the other way round, the range
// is taken between the two). Every value set is clamped to the range and,
// with wholeNumbers, rounded to the nearest integer (halves to even); a NaN
// is refused. onValueChanged fires once for each set that changes the
// value, and never for one that leaves it where it was (also after
// clamping). Changing the range re-clamps the value the same way.
//
// The pointer sets the value from its position along the slider; while the
// slider is selected, moves along its axis step the value (1 with
// wholeNumbers, else a tenth of the range) unless an explicit navigation
// target is set that way; moves across it navigate.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace eng {

class Slider : public Selectable {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Direction direction = Direction::LeftToRight;
  Event<float> onValueChanged;
  Color backgroundColor{0.25f, 0.25f, 0.25f, 1};
  Color fillColor{0.45f, 0.65f, 0.95f, 1};
  Color handleColor{1, 1, 1, 1};

  float value() const { return value_; }
  void setValue(float v) { set(v, true); }
  void setValueWithoutNotify(float v) { set(v, false); }
  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  void setMinValue(float v);
  void setMaxValue(float v);
  bool wholeNumbers() const { return whole_; }
  void setWholeNumbers(bool on);
  // The value's place in the range, 0 to 1 (0 for an empty range).
  float normalizedValue() const;
  void setNormalizedValue(float t);
  float stepSize() const;
  bool horizontal() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft; }
  bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }

  // Where `pos` (screen pixels) falls along `rect`, 0 to 1, in value order.
  float normalizedAt(Vec2 pos, const Rect& rect) const;

  Selectable* findSelectable(MoveDirection dir, const UiFrame& frame) const override;
  void pointerDown(Vec2 pos, const Rect& rect) override { setNormalizedValue(normalizedAt(pos, rect)); }
  void drag(Vec2 pos, const Rect& rect) override { setNormalizedValue(normalizedAt(pos, rect)); }
  bool move(MoveDirection dir) override;
  bool drawsItself() const override { return true; }

 private:
  void set(float v, bool notify);
  float lo() const { return min_ < max_ ? min_ : max_; }
  float hi() const { return min_ < max_ ? max_ : min_; }

  float min_ = 0, max_ = 1, value_ = 0;
  bool whole_ = false;
};

}  // namespace eng

#pragma once
// The rectangle of a UI object, relative to its parent's rectangle:
//   anchor box = parent.min + anchorMin * parent.size .. parent.min + anchorMax * parent.size
//   size       = (anchorMax - anchorMin) * parent.size + sizeDelta
//   the pivot point (pivot, in the rectangle's own 0..1 units) sits at
//   lerp(anchor box min, max, pivot) + anchoredPosition.
// Equal anchors give a fixed-size rectangle placed relative to that anchor
// point; anchors (0,0)-(1,1) with offsets stretch it with the parent. Units
// are the canvas's reference units, y up. Rotation and scale of the UI
// object's transform are not applied.
#include "engine/core/Component.h"
#include "engine/input/Rect.h"
#include "engine/math/Vec.h"

namespace eng {

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100, 100};

  // The rectangle inside a parent rectangle (both in canvas units).
  Rect rectIn(const Rect& parent) const;
  // Distances of the lower-left and upper-right corners from the anchor box's.
  Vec2 offsetMin() const { return anchoredPosition - scale(pivot, sizeDelta); }
  Vec2 offsetMax() const { return anchoredPosition + scale(Vec2{1 - pivot.x, 1 - pivot.y}, sizeDelta); }
  void setOffsets(Vec2 offsetMin, Vec2 offsetMax);
  // Anchors (0,0)-(1,1) with the given insets: fills the parent less the insets.
  void stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
  // A fixed size at `position` from the anchor point (anchors set to `anchor`).
  void place(Vec2 anchor, Vec2 position, Vec2 size);

  // On screen (pixels, y up) as the UI last laid it out; empty before that.
  const Rect& screenRect() const { return screenRect_; }

 private:
  friend class UiFrame;
  static Vec2 scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
  Rect screenRect_;
};

}  // namespace eng

/*
 * Converts between anchors, offsets and the final rectangle, with y up.
 */
#include "engine/ui/RectTransform.h"

namespace eng {

Rect RectTransform::rectIn(const Rect& parent) const {
  Vec2 boxMin = parent.min() + scale(anchorMin, parent.size());
  Vec2 boxMax = parent.min() + scale(anchorMax, parent.size());
  Vec2 size = scale(anchorMax - anchorMin, parent.size()) + sizeDelta;
  Vec2 pivotPoint = boxMin + scale(pivot, boxMax - boxMin) + anchoredPosition;
  // The size extends around the pivot point, so a change of sizeDelta leaves that point in place.
  Vec2 mn = pivotPoint - scale(pivot, size);
  return {mn.x, mn.y, size.x, size.y};
}

void RectTransform::setOffsets(Vec2 offMin, Vec2 offMax) {
  sizeDelta = offMax - offMin;
  // Uses the current pivot, so set that first. With pivot 0.5, offsets 10 and -20 give size -30
  // and position -5.
  anchoredPosition = offMin + scale(pivot, sizeDelta);
}

void RectTransform::stretch(float left, float bottom, float right, float top) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  setOffsets({left, bottom}, {-right, -top});
}

void RectTransform::place(Vec2 anchor, Vec2 position, Vec2 size) {
  anchorMin = anchorMax = anchor;
  anchoredPosition = position;
  sizeDelta = size;
}

}  // namespace eng

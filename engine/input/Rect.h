#pragma once
// An axis-aligned rectangle: the corner with the smallest coordinates and a
// size. In screen space (y up, origin bottom-left) that corner is the
// bottom-left one; in the immediate-mode GUI's space (y down, origin
// top-left) it is the top-left one.
#include <algorithm>

#include "engine/math/Vec.h"

namespace eng {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
  static constexpr Rect fromMinMax(Vec2 mn, Vec2 mx) { return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y}; }

  constexpr Vec2 min() const { return {x, y}; }
  constexpr Vec2 max() const { return {x + width, y + height}; }
  constexpr Vec2 size() const { return {width, height}; }
  constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Lower edges inclusive, upper edges exclusive, so rectangles that share an
  // edge never both contain a point on it.
  constexpr bool contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace eng

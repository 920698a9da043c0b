#pragma once
// Layout groups place the active children (those with a RectTransform) of
// their object inside its rectangle less the padding, in child order. They
// own those children's rectangles: each laid-out child is anchored at the
// top-left corner with its size and position set by the group.
//
// Vertical and horizontal groups stack the children top to bottom or left
// to right with `spacing` between them. A child keeps its own size unless
// the group controls it: a controlled main-axis size is an equal share of
// the room, a controlled cross-axis size the full room. childAlignment
// places the whole stack, and each child across it.
//
// A grid group places cells of cellSize row by row (startAxis Horizontal)
// or column by column, as many per row as fit (Flexible) or a fixed number
// of columns or rows; childAlignment places the block of cells.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/input/Rect.h"
#include "engine/ui/Text.h"

namespace eng {

class RectTransform;

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Behaviour {
 public:
  Padding padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // Lays `children` out in `rect` (the group's rectangle, canvas units).
  virtual void arrange(const Rect& rect, const std::vector<RectTransform*>& children) const = 0;

 protected:
  // Sets a child to the rectangle at (x, y) from the group's top-left
  // corner (y down) with size (w, h).
  static void placeChild(RectTransform& child, float x, float y, float w, float h);
  // Alignment fractions: 0 left/top, 0.5 centre, 1 right/bottom.
  float alignX() const;
  float alignY() const;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool controlChildWidth = false;
  bool controlChildHeight = false;
  void arrange(const Rect& rect, const std::vector<RectTransform*>& children) const override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  bool vertical_;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
  enum class Axis { Horizontal, Vertical };

  Vec2 cellSize{100, 100};
  Vec2 spacing;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;
  Axis startAxis = Axis::Horizontal;
  void arrange(const Rect& rect, const std::vector<RectTransform*>& children) const override;
};

}  // namespace eng

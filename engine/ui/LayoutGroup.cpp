/*
 * Computes the rectangles of a group's children for stacks and grids. Both arrange methods measure
 * from the group's top-left corner with y down: they take off the padding, work out the size of
 * the whole block, shift it by the alignment's fraction of the leftover room, and pass each slot
 * to placeChild. That method writes the slot into the child as anchors, size and position, so the
 * results live in the children and the group itself stays unchanged.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace eng {

void LayoutGroup::placeChild(RectTransform& child, float x, float y, float w, float h) {
  child.anchorMin = child.anchorMax = {0, 1};
  child.sizeDelta = {w, h};
  // The anchor is the parent's top-left corner and y points up there, hence the minus sign. A 100
  // by 40 child at (10, 20) with a centred pivot gets the position (60, -40).
  child.anchoredPosition = {x + child.pivot.x * w, -(y + (1 - child.pivot.y) * h)};
}

float LayoutGroup::alignX() const {
  switch (childAlignment) {
    case TextAnchor::UpperLeft: case TextAnchor::MiddleLeft: case TextAnchor::LowerLeft: return 0;
    case TextAnchor::UpperCenter: case TextAnchor::MiddleCenter: case TextAnchor::LowerCenter: return 0.5f;
    default: return 1;
  }
}

float LayoutGroup::alignY() const {
  switch (childAlignment) {
    case TextAnchor::UpperLeft: case TextAnchor::UpperCenter: case TextAnchor::UpperRight: return 0;
    case TextAnchor::MiddleLeft: case TextAnchor::MiddleCenter: case TextAnchor::MiddleRight: return 0.5f;
    default: return 1;
  }
}

void HorizontalOrVerticalLayoutGroup::arrange(const Rect& rect, const std::vector<RectTransform*>& children) const {
  if (children.empty()) return;
  const float n = static_cast<float>(children.size());
  // Padding larger than the rectangle gives no room instead of a negative one.
  const float roomW = std::max(0.0f, rect.width - padding.left - padding.right);
  const float roomH = std::max(0.0f, rect.height - padding.top - padding.bottom);
  const float mainRoom = vertical_ ? roomH : roomW;
  const float crossRoom = vertical_ ? roomW : roomH;
  const bool controlMain = vertical_ ? controlChildHeight : controlChildWidth;
  const bool controlCross = vertical_ ? controlChildWidth : controlChildHeight;
  // Three children in a room of 320 with spacing 10 get (320 - 20) / 3 = 100 each; if the gaps
  // alone exceed the room, the share is 0.
  const float share = std::max(0.0f, (mainRoom - spacing * (n - 1)) / n);

  std::vector<Vec2> sizes;  // (main, cross)
  float total = spacing * (n - 1);
  for (RectTransform* c : children) {
    // A child with stretched anchors is measured against the whole rectangle, padding included.
    // placeChild then makes its anchors equal, so unless the group controls that axis, later calls
    // find the same size again.
    Vec2 own = c->rectIn(rect).size();
    float m = controlMain ? share : (vertical_ ? own.y : own.x);
    float x = controlCross ? crossRoom : (vertical_ ? own.x : own.y);
    sizes.push_back({m, x});
    total += m;
  }
  const float mainAlign = vertical_ ? alignY() : alignX();
  const float crossAlign = vertical_ ? alignX() : alignY();
  // Negative when the children don't fit: centred stacks then stick out at both ends, right- or
  // bottom-aligned ones at the start.
  float pos = (mainRoom - total) * mainAlign;
  for (std::size_t i = 0; i < children.size(); ++i) {
    float m = sizes[i].x, x = sizes[i].y;
    float across = (crossRoom - x) * crossAlign;
    if (vertical_)
      placeChild(*children[i], padding.left + across, padding.top + pos, x, m);
    else
      placeChild(*children[i], padding.left + pos, padding.top + across, m, x);
    pos += m + spacing;
  }
}

void GridLayoutGroup::arrange(const Rect& rect, const std::vector<RectTransform*>& children) const {
  if (children.empty()) return;
  const int n = static_cast<int>(children.size());
  const float roomW = std::max(0.0f, rect.width - padding.left - padding.right);
  const float roomH = std::max(0.0f, rect.height - padding.top - padding.bottom);
  auto fit = [](float room, float cell, float gap) {
    // n cells need only n - 1 gaps, so one gap is added to the room: 320 with cells of 100 and
    // gaps of 10 gives 330 / 110 = 3. The small addend keeps an exact fit from rounding down to 2,
    // and the minimum of 1 keeps the divisions below valid.
    return std::max(1, static_cast<int>(std::floor((room + gap) / (cell + gap) + 1e-4f)));
  };
  // A count below 1 would make the divisions below fail.
  const int count = std::max(1, constraintCount);
  int cols, rows;
  if (constraint == Constraint::FixedColumnCount) {
    cols = count;
    // Rounds up: 7 children in 3 columns need 3 rows.
    rows = (n + cols - 1) / cols;
  } else if (constraint == Constraint::FixedRowCount) {
    rows = count;
    cols = (n + rows - 1) / rows;
  } else if (startAxis == Axis::Horizontal) {
    cols = fit(roomW, cellSize.x, spacing.x);
    rows = (n + cols - 1) / cols;
  } else {
    rows = fit(roomH, cellSize.y, spacing.y);
    cols = (n + rows - 1) / rows;
  }
  // Cells actually used, for placing the block.
  const int usedCols = startAxis == Axis::Horizontal ? std::min(cols, n) : (n + rows - 1) / rows;
  // Can be less than the fixed row count: 5 children with 4 rows give 2 columns, and filling those
  // row by row takes 3 rows.
  const int usedRows = startAxis == Axis::Horizontal ? (n + cols - 1) / cols : std::min(rows, n);
  const float blockW = static_cast<float>(usedCols) * cellSize.x + static_cast<float>(usedCols - 1) * spacing.x;
  const float blockH = static_cast<float>(usedRows) * cellSize.y + static_cast<float>(usedRows - 1) * spacing.y;
  const float x0 = padding.left + (roomW - blockW) * alignX();
  const float y0 = padding.top + (roomH - blockH) * alignY();
  for (int i = 0; i < n; ++i) {
    // Child 5 goes to column 2, row 1 when filling 3 columns by row, but to column 1, row 2 when
    // filling 3 rows by column.
    int col = startAxis == Axis::Horizontal ? i % cols : i / rows;
    int row = startAxis == Axis::Horizontal ? i / cols : i % rows;
    placeChild(*children[static_cast<std::size_t>(i)], x0 + static_cast<float>(col) * (cellSize.x + spacing.x),
               y0 + static_cast<float>(row) * (cellSize.y + spacing.y), cellSize.x, cellSize.y);
  }
}

}  // namespace eng

#pragma once
// One quarter turn of a square D x D array of cells, stored row after row
// (row r is the y offset r - D/2, column c the x offset c - D/2). The value
// at offset (dx, dy) moves to offset (dy, -dx); the centre stays. Footprint
// masks and custom tile patterns turn the same way.
#include <array>
#include <cstddef>

namespace dressing {

template <int D, class T>
void quarterTurn(std::array<T, static_cast<std::size_t>(D * D)>& cells) {
  std::array<T, static_cast<std::size_t>(D * D)> old = cells;
  for (int r = 0; r < D; ++r)
    for (int c = 0; c < D; ++c)
      cells[static_cast<std::size_t>(r * D + c)] = old[static_cast<std::size_t>(c * D + (D - 1 - r))];
}

// Whether a quarter turn maps a 3 x 3 footprint mask (bit n for the offset
// (n % 3 - 1, n / 3 - 1); higher bits ignored) onto itself: a turn moves
// corners to corners and edges to edges, so the corners must be all set or
// all clear, and the edges too. Such a mask marks the same cells at any
// angle.
constexpr bool turnInvariantFootprint(int mask) {
  constexpr int kCorners = 1 << 0 | 1 << 2 | 1 << 6 | 1 << 8;
  constexpr int kEdges = 1 << 1 | 1 << 3 | 1 << 5 | 1 << 7;
  const int corners = mask & kCorners, edges = mask & kEdges;
  return (corners == 0 || corners == kCorners) && (edges == 0 || edges == kEdges);
}

}  // namespace dressing

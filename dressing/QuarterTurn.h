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

}  // namespace dressing

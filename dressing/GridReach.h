#pragma once
// Whether the eight cells around (x, y) all lie inside the grid. Rules that
// read a cell's neighbours test this once and then skip each neighbour's
// bounds check: most cells of a level lie away from its border.
#include "generation/Grid.h"

namespace dressing {

template <class T>
bool neighboursInside(const Grid<T>& g, int x, int y) {
  return x >= 1 && y >= 1 && x < g.xSize() - 1 && y < g.ySize() - 1;
}

}  // namespace dressing

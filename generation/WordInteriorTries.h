#pragma once
// The obstacle tries of an interior of at most 64 cells, all in one word:
// cell (x, y) at bit x * H + y, from the guarded cells to the kept
// obstacles. Nothing is written to a grid on the way and the shuffle of the
// cells is made on bytes, a step for each try (the tries of a room take
// about a quarter of its cells).
#include <cstdint>

namespace generation {

// Whether wordInteriorTries takes `tries` tries on an interior of W x H
// cells: one word holds it, and its cells shifted up by a column and a row
// fit in two; each cell is tried at most once.
inline bool wordInteriorApplies(int W, int H, int tries) {
  return W > 0 && H > 0 && H < 64 && W * H <= 64 && tries <= W * H;
}

// FindObstaclePositions from its shuffle on, for an interior wordInteriorApplies
// to: the cells, x outer and y inner, shuffled as Utility::ShuffleArray(cells,
// seed) would; each of the first `tries` of them takes an obstacle unless it
// is guarded or the obstacle would part the free floor. No anchor is
// needed: the anchor is one of the guarded cells, so it is never tried, and
// as the free floor stays in one piece through every try, the floor joined
// to the anchor is all of it. Returns the kept obstacles.
std::uint64_t wordInteriorTries(int W, int H, std::uint64_t guarded, int tries, int seed);

}  // namespace generation

// The floor bits the drawing pass asks before it calls a neighbour rule:
// the same answers as reading the neighbours one by one, a cell outside the
// grid being no floor, in grids of one word a column and of several.
#include <gtest/gtest.h>

#include "dressing/FloorBits.h"
#include "dressing/SidePlacement.h"
#include "engine/core/Random.h"
#include "generation/Grid.h"

namespace dressing_test {
namespace {

TEST(FloorBits, AnswersAsTheNeighboursReadOneByOne) {
  for (const auto& [xs, ys] : {std::pair{7, 6}, std::pair{4, 70}, std::pair{1, 1}, std::pair{3, 128}}) {
    Grid<TileType> g(xs, ys, TileType::Empty);
    eng::Random r;
    r.setSeed(xs * 1000 + ys);
    for (int x = 0; x < xs; ++x)
      for (int y = 0; y < ys; ++y)
        if (r.value() < 0.6f) g(x, y) = static_cast<TileType>(r.range(1, 15));
    dressing::FloorBits bits;
    bits.build(g);
    const auto floor = [&](int x, int y) { return g.inside(x, y) && g(x, y) != TileType::Empty; };
    for (int x = 0; x < xs; ++x)
      for (int y = 0; y < ys; ++y) {
        const dressing::FloorBits::Around a = bits.aroundCell(x, y);
        const bool diagonal = floor(x - 1, y - 1) || floor(x - 1, y + 1) || floor(x + 1, y - 1) || floor(x + 1, y + 1);
        const bool four = floor(x - 1, y) && floor(x + 1, y) && floor(x, y - 1) && floor(x, y + 1);
        EXPECT_EQ(a.floorOnADiagonal(), diagonal) << xs << " x " << ys << " at (" << x << ", " << y << ")";
        EXPECT_EQ(a.floorOnFourSides(), four) << xs << " x " << ys << " at (" << x << ", " << y << ")";
        EXPECT_EQ(a.floorAllRound(), four && diagonal && floor(x - 1, y - 1) && floor(x - 1, y + 1) &&
                                         floor(x + 1, y - 1) && floor(x + 1, y + 1))
            << xs << " x " << ys << " at (" << x << ", " << y << ")";
        unsigned sides = 0;
        for (std::size_t i = 0; i < 4; ++i)
          if (!floor(x + dressing::kSides[i].dx, y + dressing::kSides[i].dy)) sides |= 1u << i;
        EXPECT_EQ(a.sidesWithoutFloor(), sides) << xs << " x " << ys << " at (" << x << ", " << y << ")";
      }
  }
}

}  // namespace
}  // namespace dressing_test

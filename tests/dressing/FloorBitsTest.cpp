// The floor bits the drawing pass asks before it calls a neighbour rule:
// the same answers as reading the neighbours one by one, a cell outside the
// grid being no floor, in grids of one word a column and of several (columns
// ending just before and just after a word boundary among them).
#include <gtest/gtest.h>

#include <cstdint>

#include "dressing/FloorBits.h"
#include "dressing/SidePlacement.h"
#include "engine/core/Random.h"
#include "generation/Grid.h"

namespace dressing_test {
namespace {

TEST(FloorBits, AnswersAsTheNeighboursReadOneByOne) {
  for (const auto& [xs, ys] : {std::pair{7, 6}, std::pair{4, 70}, std::pair{1, 1}, std::pair{3, 128},
                                  std::pair{5, 63}, std::pair{2, 65}}) {
    Grid<TileType> g(xs, ys, TileType::Empty);
    eng::Random r;
    r.setSeed(xs * 1000 + ys);
    for (int x = 0; x < xs; ++x)
      for (int y = 0; y < ys; ++y) {
        if (r.value() < 0.6f)
          g(x, y) = static_cast<TileType>(r.range(1, 15));
        else if (r.value() < 0.1f)
          g(x, y) = static_cast<TileType>(r.value() < 0.5f ? 70000 : -3);  // no kind, but not Empty
      }
    dressing::FloorBits bits;
    bits.build(g);
    const auto floor = [&](int x, int y) { return g.inside(x, y) && g(x, y) != TileType::Empty; };
    const auto open = [&](int x, int y) { return !floor(x, y) || g(x, y) == TileType::Hallway; };
    for (int x = 0; x < xs; ++x)
      for (int y = 0; y < ys; ++y) {
        const dressing::FloorBits::Block a = bits.block(x, y / 64);
        const int i = y % 64;
        const auto bit = [i](std::uint64_t word) { return (word >> i & 1u) != 0; };
        const bool diagonal = floor(x - 1, y - 1) || floor(x - 1, y + 1) || floor(x + 1, y - 1) || floor(x + 1, y + 1);
        const bool four = floor(x - 1, y) && floor(x + 1, y) && floor(x, y - 1) && floor(x, y + 1);
        EXPECT_EQ(bit(a.floor), floor(x, y)) << xs << " x " << ys << " at (" << x << ", " << y << ")";
        bool corner = false;
        for (const auto& [i, j] : {std::pair{-1, -1}, std::pair{-1, 1}, std::pair{1, -1}, std::pair{1, 1}})
          corner = corner || (floor(x + i, y + j) && ((floor(x + i, y) && floor(x, y + j)) ||
                                                      (open(x + i, y) && open(x, y + j))));
        EXPECT_EQ(bit(a.cornerRules), corner) << xs << " x " << ys << " at (" << x << ", " << y << ")";
        EXPECT_EQ(bit(a.floorOnFourSides), four) << xs << " x " << ys << " at (" << x << ", " << y << ")";
        EXPECT_EQ(bit(a.floorAllRound), four && diagonal && floor(x - 1, y - 1) && floor(x - 1, y + 1) &&
                                            floor(x + 1, y - 1) && floor(x + 1, y + 1))
            << xs << " x " << ys << " at (" << x << ", " << y << ")";
        unsigned sides = 0;
        for (std::size_t s = 0; s < 4; ++s)
          if (!floor(x + dressing::kSides[s].dx, y + dressing::kSides[s].dy)) sides |= 1u << s;
        EXPECT_EQ(a.sidesWithoutFloor(i), sides) << xs << " x " << ys << " at (" << x << ", " << y << ")";
      }
  }
}

}  // namespace
}  // namespace dressing_test

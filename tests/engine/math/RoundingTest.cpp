// Rounding helpers: nearest with halves to even, floor and ceiling, in both
// precisions; values outside the int range saturate.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "engine/math/Rounding.h"

namespace {

// One input with the result expected from each of the three helpers.
struct Case {
  double v;
  int nearest, floor, ceil;
};

TEST(RoundingTest, NearestHalvesToEvenFloorAndCeil) {
  // Halves go to the even neighbour on both sides of zero: 2.5 gives 2 but 3.5 gives 4, and -2.5
  // gives -2.
  const Case cases[] = {
      {2.5, 2, 2, 3},     {3.5, 4, 3, 4},      {-2.5, -2, -3, -2},  {-3.5, -4, -4, -3}, {0.5, 0, 0, 1},
      {-0.5, 0, -1, 0},   {1.5, 2, 1, 2},      {2.4999, 2, 2, 3},   {2.5001, 3, 2, 3},  {-2.0, -2, -2, -2},
      {-2.1, -2, -3, -2}, {0.0, 0, 0, 0},      {7.0, 7, 7, 7},      {-7.9, -8, -8, -7}, {1e6 + 0.5, 1000000, 1000000, 1000001},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(eng::roundToInt(c.v), c.nearest) << c.v;
    EXPECT_EQ(eng::floorToInt(c.v), c.floor) << c.v;
    EXPECT_EQ(eng::ceilToInt(c.v), c.ceil) << c.v;
    // The same expectations must hold after narrowing, so the table keeps to values whose float
    // stays on the same side of the half: 1e6 + 0.5 is exact in float, and 2.4999 stays below 2.5.
    const float f = static_cast<float>(c.v);
    EXPECT_EQ(eng::roundToInt(f), c.nearest) << f;
    EXPECT_EQ(eng::floorToInt(f), c.floor) << f;
    EXPECT_EQ(eng::ceilToInt(f), c.ceil) << f;
  }
  EXPECT_EQ(eng::roundToInt(3), 3);  // ints are taken as they are
}

TEST(RoundingTest, OutOfRangeSaturatesAndNaNGivesZero) {
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(eng::roundToInt(1e10), INT_MAX);
  EXPECT_EQ(eng::roundToInt(-1e10), INT_MIN);
  EXPECT_EQ(eng::floorToInt(inf), INT_MAX);
  EXPECT_EQ(eng::ceilToInt(-inf), INT_MIN);
  EXPECT_EQ(eng::roundToInt(3e9f), INT_MAX);
  EXPECT_EQ(eng::floorToInt(-3e9f), INT_MIN);
  EXPECT_EQ(eng::roundToInt(std::nan("")), 0);
  EXPECT_EQ(eng::floorToInt(std::numeric_limits<float>::quiet_NaN()), 0);
  // The limits themselves are in range and must come back unchanged.
  EXPECT_EQ(eng::roundToInt(2147483647.0), INT_MAX);
  EXPECT_EQ(eng::floorToInt(-2147483648.0), INT_MIN);
  // A tie just below the limit goes to the even 2147483646. It needs double, since floats of this
  // size are 128 apart.
  EXPECT_EQ(eng::roundToInt(2147483646.5), 2147483646);
}

}  // namespace

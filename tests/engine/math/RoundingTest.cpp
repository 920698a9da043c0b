// Rounding helpers: nearest with halves to even, floor and ceiling, in both
// precisions; values outside the int range saturate.
#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Random.h"
#include "engine/math/Rounding.h"

namespace {

// Checks roundToInt, floorToInt and ceilToInt against tables of known results. The first test
// passes each value as a double and as a float, the second takes the edges of the int range and
// NaN, and the last compares the float overload with nearbyint followed by saturateToInt over
// picked, stepped and random floats.
struct Case {
  double v;
  int nearest, floor, ceil;
};

TEST(RoundingTest, NearestHalvesToEvenFloorAndCeil) {
  // Ties go to the even neighbour: 2.5 gives 2 while 3.5 gives 4. 2.4999 and 2.5001 sit just
  // beside a tie and must not be taken for one.
  const Case cases[] = {
      {2.5, 2, 2, 3},     {3.5, 4, 3, 4},      {-2.5, -2, -3, -2},  {-3.5, -4, -4, -3}, {0.5, 0, 0, 1},
      {-0.5, 0, -1, 0},   {1.5, 2, 1, 2},      {2.4999, 2, 2, 3},   {2.5001, 3, 2, 3},  {-2.0, -2, -2, -2},
      {-2.1, -2, -3, -2}, {0.0, 0, 0, 0},      {7.0, 7, 7, 7},      {-7.9, -8, -8, -7}, {1e6 + 0.5, 1000000, 1000000, 1000001},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(eng::roundToInt(c.v), c.nearest) << c.v;
    EXPECT_EQ(eng::floorToInt(c.v), c.floor) << c.v;
    EXPECT_EQ(eng::ceilToInt(c.v), c.ceil) << c.v;
    // Entries must give the same answers after narrowing to float; 1e6 + 0.5 does, since a float
    // holds it exactly.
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
  EXPECT_EQ(eng::roundToInt(2147483647.0), INT_MAX);
  EXPECT_EQ(eng::floorToInt(-2147483648.0), INT_MIN);
  // An exact tie one step below INT_MAX: the even neighbour is 2147483646, so nothing saturates.
  EXPECT_EQ(eng::roundToInt(2147483646.5), 2147483646);
}

}  // namespace

// The one-instruction path of the float rounding against the general one.
TEST(RoundingTest, FloatFastPathIsTheGeneralRounding) {
  const float inf = std::numeric_limits<float>::infinity();
  // 0.49999997f is just under a half, so adding 0.5 and truncating could wrongly give 1.
  // 2147483520 is the largest float below 2^31, and -2147483904 the first one below INT_MIN.
  std::vector<float> values = {0.0f, -0.0f, 0.5f, -0.5f, 1.5f, 2.5f, -2.5f, 3.5f, 0.49999997f, 8388607.5f,
                               16777216.0f, 2147483520.0f, 2147483648.0f, -2147483648.0f, -2147483904.0f, 1e30f,
                               -1e30f, inf, -inf, std::numeric_limits<float>::quiet_NaN(),
                               std::numeric_limits<float>::denorm_min(), -std::numeric_limits<float>::min()};
  // Quarter steps from -1000 to 1000 are exact in float, so the ties in that span are hit exactly.
  for (int q = -4000; q <= 4000; ++q) values.push_back(float(q) * 0.25f);
  eng::Random rng(9);
  // Random upper 30 bits with the low two cycling through 0 to 3 make arbitrary bit patterns,
  // negative numbers and NaNs among them.
  for (int i = 0; i < 100000; ++i)
    values.push_back(std::bit_cast<float>(static_cast<std::uint32_t>(rng.range(0, 1 << 30)) * 4u + std::uint32_t(i & 3)));
  for (float v : values) EXPECT_EQ(eng::roundToInt(v), eng::detail::saturateToInt(std::nearbyint(v))) << v;
}

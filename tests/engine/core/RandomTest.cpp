// The random generator: the documented algorithm, ranges and their bounds,
// reproducibility, and the global generator.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>

#include "engine/core/Random.h"

namespace {

using eng::Random;

// A state whose next() returns `raw`: with s0 = 0 the step gives
// s3 ^ (s3 >> 19), which this s3 inverts.
Random yielding(std::uint32_t raw) {
  Random r;
  // Writing x for raw, the step gives x ^ (x >> 19) ^ (x >> 19) ^ (x >> 38). The middle terms
  // cancel and the last is zero in 32 bits, leaving x. Only the first draw is chosen this way.
  r.setState({{0, 0, 0, raw ^ (raw >> 19)}});
  return r;
}

TEST(RandomTest, FollowsTheDocumentedAlgorithm) {
  // Values of an independent implementation of the algorithm in Random.h.
  struct Case {
    std::int32_t seed;
    std::uint32_t first[5];
  };
  const Case cases[] = {
      {0, {1900725526u, 1900725046u, 559298752u, 107093222u, 556206921u}},
      {42, {4076870683u, 2922739962u, 1700172395u, 2620808347u, 1864723394u}},
      {-7, {2253860592u, 3560950474u, 372115262u, 671659174u, 387399673u}},
  };
  for (const Case& c : cases) {
    Random r(c.seed);
    for (std::uint32_t want : c.first) EXPECT_EQ(r.next(), want) << "seed " << c.seed;
  }
  Random r(42);
  // These are the raw values modulo 10: for seed 42 the first one, 4076870683, gives 3 and the
  // second, 2922739962, gives 2.
  for (int want : {3, 2, 5, 7, 4, 2, 5, 6}) EXPECT_EQ(r.range(0, 10), want);
  Random full(2024);
  for (int want : {-1726847218, 806996137, 1992256497, 117938309})
    EXPECT_EQ(full.range(-2147483647, 2147483647), want);
  EXPECT_EQ(yielding(123456789u).next(), 123456789u);
}

TEST(RandomTest, IntegerRangeExcludesItsUpperBound) {
  struct Case {
    int lo, hi;
    std::uint32_t raw;
    int want;
  };
  // The result is lo + raw % (hi - lo). For the wide range the span is 4294967294, which does not
  // fit a signed int, so it has to be taken unsigned: raw 4294967293 gives the highest result,
  // 2147483646, and raw 4294967294 wraps to the lower bound.
  const Case cases[] = {
      {0, 10, 9, 9},
      {0, 10, 10, 0},
      {-5, 5, 0, -5},
      {-5, 5, 9, 4},
      {-2147483647, 2147483647, 0, -2147483647},
      {-2147483647, 2147483647, 4294967293u, 2147483646},
      {-2147483647, 2147483647, 4294967294u, -2147483647},
      {-2147483647, 2147483647, 0xFFFFFFFFu, -2147483646},
      {-2147483648, 2147483647, 0xFFFFFFFEu, 2147483646},
      {7, 7, 5, 7},   // empty range: the lower bound
      {9, 3, 5, 9},
  };
  for (const Case& c : cases) {
    Random r = yielding(c.raw);
    EXPECT_EQ(r.range(c.lo, c.hi), c.want) << c.lo << ".." << c.hi << " raw " << c.raw;
  }

  Random r(11);
  std::set<int> seen;
  bool negative = false, positive = false;
  for (int i = 0; i < 2000; ++i) {
    int v = r.range(0, 3);
    ASSERT_TRUE(v >= 0 && v < 3) << v;
    seen.insert(v);
    int w = r.range(-2147483647, 2147483647);
    ASSERT_NE(w, 2147483647);
    negative |= w < 0;
    positive |= w > 0;
  }
  // Each of 0, 1 and 2 must have turned up.
  EXPECT_EQ(seen.size(), 3u);
  // Both signs must appear in the widest range, which would fail if the span had overflowed.
  EXPECT_TRUE(negative && positive);
}

TEST(RandomTest, FloatRangeIncludesBothBounds) {
  // All 23 low bits are set, 8388607, and that maps to exactly 1. The next line sets only the nine
  // bits above them and gets 0.
  EXPECT_EQ(yielding(0x7FFFFFu).value(), 1.0f);
  EXPECT_EQ(yielding(0xFF800000u).value(), 0.0f);  // only the low 23 bits count
  struct Case {
    float lo, hi;
  };
  // Bounds such as 0.1f and 0.3f have no exact binary form, so rounding could carry a result just
  // past a bound. Equal and negative bounds are covered too.
  const Case cases[] = {{0, 1}, {-1, 1}, {0.1f, 0.3f}, {-3.7f, 12.9f}, {5, 5}, {0.3f, 0.3f}, {-2.2f, -1.1f}};
  for (const Case& c : cases) {
    EXPECT_EQ(yielding(0).range(c.lo, c.hi), c.lo);
    // Compared exactly, not nearly. The loop below goes in steps of 7 and stops at 8388604, so it
    // does not reach this top value itself.
    EXPECT_EQ(yielding(0x7FFFFFu).range(c.lo, c.hi), c.hi);
    // Every value the generator can give stays inside [lo, hi].
    for (std::uint32_t raw = 0; raw <= 0x7FFFFFu; raw += 7) {
      float v = yielding(raw).range(c.lo, c.hi);
      ASSERT_TRUE(v >= c.lo && v <= c.hi) << c.lo << ".." << c.hi << " raw " << raw << " gives " << v;
    }
  }
  Random r(3);
  for (int i = 0; i < 1000; ++i) {
    float v = r.value();
    ASSERT_TRUE(v >= 0 && v <= 1);
  }
}

TEST(RandomTest, InsideUnitCircle) {
  Random r(5);
  int quadrants[4] = {};
  for (int i = 0; i < 4000; ++i) {
    eng::Vec2 p = r.insideUnitCircle();
    ASSERT_LE(p.sqrLength(), 1.0f) << p.x << ", " << p.y;
    // x adds 1 and y adds 2, so the point (-0.2, 0.5) counts in slot 2.
    ++quadrants[(p.x >= 0 ? 1 : 0) + (p.y >= 0 ? 2 : 0)];
  }
  // An even spread gives about 1000 of the 4000 points per quadrant; 800 leaves room for chance,
  // and the fixed seed makes the outcome repeatable.
  for (int q : quadrants) EXPECT_GT(q, 800);
  // Two draws per point.
  Random a(8), b(8);
  a.insideUnitCircle();
  b.value();
  b.value();
  // Equal states mean equally many draws, so a point may not be found by drawing again until one
  // falls inside the circle.
  EXPECT_EQ(a.state(), b.state());
}

TEST(RandomTest, ASeedReproducesTheSequenceAndGeneratorsAreSeparate) {
  Random a(1234), b(1234), c(1235);
  for (int i = 0; i < 100; ++i) {
    // Integer and float draws alternate, so the two kinds must advance the state alike in both
    // generators.
    ASSERT_EQ(a.range(0, 1000), b.range(0, 1000));
    ASSERT_EQ(a.value(), b.value());
  }
  EXPECT_NE(a.state(), c.state());

  eng::random().setSeed(77);
  Random priv(77);
  Random untouched(5);
  Random::State before = untouched.state();
  // The global generator must give the same sequence as a private one with its seed, and neither
  // may disturb a third.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(eng::random().range(-100, 100), priv.range(-100, 100));
  EXPECT_EQ(untouched.state(), before);
  eng::random().setSeed(77);
  // Seeding again starts the sequence over, although ten values have been drawn since the first
  // seeding.
  EXPECT_EQ(eng::random().range(-100, 100), Random(77).range(-100, 100));
}

}  // namespace

// Coord, Room, EdgeNode and the random helpers.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <tuple>
#include <vector>

#include "engine/core/Random.h"
#include "generation/CellRuns.h"
#include "generation/Coord.h"
#include "generation/CyclicQueue.h"
#include "generation/DiscCell.h"
#include "generation/EdgeNode.h"
#include "generation/Grid.h"
#include "generation/Room.h"
#include "generation/RoomSides.h"
#include "generation/Utility.h"

// Fixes the rules of the small value types and random helpers that the generation stages build on.
// The helpers with a value parameter are checked on given numbers; the drawing forms are then
// checked against a second generator with the same seed, whose state shows that exactly one value
// was drawn.
TEST(Room, IntersectsNeedsPositiveOverlap) {
  struct Case {
    int ax, aw, bx, bw, by;
    bool expected;
  } cases[] = {
      {0, 4, 4, 4, 0, false},  // edges touch
      {0, 4, 3, 4, 0, true},   // one column shared
      {0, 4, 4, 4, 4, false},  // corners touch
      {0, 4, 3, 4, 3, true},
      {0, 4, -4, 4, 0, false},
  };
  for (const auto& c : cases) {
    // Both breadths are 4, so by = 3 leaves one shared row and by = 4 only a common edge.
    Room a(0, {c.ax, 0}, 4, c.aw, false), b(1, {c.bx, c.by}, 4, c.bw, false);
    EXPECT_EQ(Room::Intersects(a, b), c.expected) << c.ax << " " << c.bx << " " << c.by;
    EXPECT_EQ(Room::Intersects(b, a), c.expected);
  }
}

TEST(RoomSides, OverlapBitsAreIntersects) {
  // Counts around the padding to four and the 64 bits of a word; rooms of
  // zero size and rooms that only touch among them.
  eng::Random rng(5);
  for (std::size_t count : {0u, 1u, 3u, 4u, 5u, 63u, 64u, 65u, 130u}) {
    std::vector<Room> rooms;
    for (std::size_t i = 0; i < count; ++i)
      rooms.emplace_back(int(i), Coord(rng.range(-12, 12), rng.range(-12, 12)), rng.range(0, 7), rng.range(0, 7), false);
    RoomSides sides;
    sides.reset(rooms);
    ASSERT_EQ(sides.words(), (count + 63) / 64);
    for (const Room& probe : {Room(-1, {0, 0}, 5, 1, false), Room(-1, {-3, 2}, 1, 9, false), Room(-1, {4, 4}, 0, 3, false)}) {
      std::vector<std::uint64_t> bits(sides.words() + 1, 0);
      bits.back() = 0x5a5a;  // past the words: left alone
      sides.overlapsInto(probe, bits.data());
      for (std::size_t k = 0; k < count; ++k)
        EXPECT_EQ((bits[k / 64] >> (k % 64)) & 1, std::uint64_t(Room::Intersects(probe, rooms[k]))) << count << " rooms, room " << k;
      for (std::size_t k = count; k < sides.words() * 64; ++k)
        EXPECT_EQ((bits[k / 64] >> (k % 64)) & 1, 0u) << "no bit past the rooms: " << k;
      EXPECT_EQ(bits.back(), 0x5a5au);
    }
  }
}

TEST(CellRuns, RunsOfEveryLengthTouchOnlyTheirCells) {
  // Cells before and after each run are guards that must keep their values.
  eng::Random rng(3);
  constexpr int kGuard = 6;
  for (int n = 0; n <= 21; ++n)
    for (int start = 0; start < 4; ++start) {
      const int total = start + n + kGuard;
      std::vector<int> filled(static_cast<std::size_t>(total), -7);
      generation::fillRun(filled.data() + start, n, 42);
      for (int i = 0; i < total; ++i)
        EXPECT_EQ(filled[std::size_t(i)], i >= start && i < start + n ? 42 : -7) << n << " cells from " << start;

      std::vector<TileType> kinds(static_cast<std::size_t>(total));
      std::vector<int> owners(static_cast<std::size_t>(total));
      for (int i = 0; i < total; ++i) {
        kinds[std::size_t(i)] = rng.value() < 0.5f ? TileType::Empty : TileType(rng.range(1, 6));
        owners[std::size_t(i)] = rng.range(-1, 30);
      }
      auto wantKinds = kinds;
      auto wantOwners = owners;
      for (int i = start; i < start + n; ++i)
        if (wantKinds[std::size_t(i)] == TileType::Empty) {
          wantKinds[std::size_t(i)] = TileType::Hallway;
          wantOwners[std::size_t(i)] = 99;
        }
      generation::markEmptyRun(kinds.data() + start, owners.data() + start, n, TileType::Hallway, 99);
      EXPECT_EQ(kinds, wantKinds) << n << " cells from " << start;
      EXPECT_EQ(owners, wantOwners) << n << " cells from " << start;
    }
}

TEST(Room, MidPointKeepsHalves) {
  Room r(0, {2, 3}, 4, 5, false);  // breadth 4, width 5
  // x is 2 + 5 / 2 = 4.5 and y is 3 + 4 / 2 = 5; rounding is left to the users of the midpoint.
  EXPECT_EQ(r.GetMidPoint(), eng::Vec3(4.5f, 5.0f, 0.0f));
  EXPECT_EQ(r.width, 5);
  EXPECT_EQ(r.breadth, 4);
}

TEST(Room, EqualityComparesPositionsOnly) {
  Room a(0, {1, 2}, 4, 4, false), b(7, {1, 2}, 9, 9, true), c(0, {2, 1}, 4, 4, false);
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a == c);
  // Mirrored positions share a hash without being equal, so a matching hash proves nothing by
  // itself.
  EXPECT_EQ(a.hash(), c.hash());
}

TEST(EdgeNodeAndCoord, EqualityAndHash) {
  EXPECT_TRUE(EdgeNode(3, 7, 1.0f) == EdgeNode(7, 3, 99.0f));
  // The hash is the sum of the vertices, 3 + 7, so edges that are equal in either direction also
  // hash alike.
  EXPECT_EQ(EdgeNode(3, 7, 1).hash(), 10);
  EXPECT_EQ(EdgeNode(7, 3, 1).hash(), 10);
  EXPECT_FALSE(EdgeNode(3, 7, 1) == EdgeNode(3, 8, 1));
  EXPECT_FALSE(Coord(1, 2) == Coord(2, 1));
  EXPECT_EQ(Coord(1, 2).hash(), Coord(2, 1).hash());
  EXPECT_EQ(Coord(2147483647, 1).hash(), -2147483647 - 1);  // wraps around
}

TEST(ShuffleArray, ReproducibleAndLeavesGlobalGeneratorAlone) {
  eng::random().setSeed(5);
  auto before = eng::random().state();
  std::vector<int> a(50), b(50);
  std::iota(a.begin(), a.end(), 0);
  std::iota(b.begin(), b.end(), 0);
  Utility::ShuffleArray(a, 1234);
  Utility::ShuffleArray(b, 1234);
  EXPECT_EQ(a, b);
  EXPECT_EQ(eng::random().state(), before);
  std::vector<int> sorted = a;
  std::sort(sorted.begin(), sorted.end());
  std::vector<int> expected(50);
  std::iota(expected.begin(), expected.end(), 0);
  // Sorting brings back 0 to 49, so the shuffle neither lost nor doubled an element.
  EXPECT_EQ(sorted, expected);
  EXPECT_NE(a, expected);
  std::vector<int> one{42}, none;
  EXPECT_EQ(Utility::ShuffleArray(one, 9), std::vector<int>{42});
  EXPECT_TRUE(Utility::ShuffleArray(none, 9).empty());
}

// The shuffle's swaps are the generator's range draws, whether the span is
// short enough for the remainder by multiplication or not.
TEST(ShuffleArray, SwapsWithTheGeneratorsRangeDraws) {
  for (int n : {2, 3, 64, 257, 300}) {
    std::vector<int> shuffled(static_cast<std::size_t>(n)), expected(static_cast<std::size_t>(n));
    std::iota(shuffled.begin(), shuffled.end(), 0);
    std::iota(expected.begin(), expected.end(), 0);
    Utility::ShuffleArray(shuffled, 77 + n);
    eng::Random rng(77 + n);
    for (int i = 0; i + 1 < n; ++i)
      std::swap(expected[static_cast<std::size_t>(rng.range(i, n))], expected[static_cast<std::size_t>(i)]);
    EXPECT_EQ(shuffled, expected) << n;
  }
  // The remainder itself, at the ends of the 32-bit range and in between.
  eng::Random rng(3);
  for (std::uint32_t d = 1; d <= Utility::kShuffleSpans; ++d)
    for (std::uint32_t x : {0u, 1u, d - 1, d, d + 1, 0x7fffffffu, 0xfffffffeu, 0xffffffffu, rng.next(), rng.next()})
      ASSERT_EQ(Utility::remainder(x, d), x % d) << x << " % " << d;
}

// A queue shuffled as it is read shows the shuffled order: from the front
// round and again, from the back before anything was taken, after elements
// skipped unread, and after a refill with other elements that are not
// shuffled.
TEST(CyclicQueue, ShuffledAsReadGivesTheShuffledOrder) {
  for (int n : {1, 2, 5, 64, 300}) {
    std::vector<int> shuffled(static_cast<std::size_t>(n));
    std::iota(shuffled.begin(), shuffled.end(), 0);
    std::vector<int> items = shuffled;
    Utility::ShuffleArray(shuffled, 11 + n);
    CyclicQueue<int> queue;
    queue.swapInShuffled(items, 11 + n);
    EXPECT_EQ(queue.back(), shuffled.back()) << n;
    for (int k = 0; k < 2 * n + 1; ++k) {
      ASSERT_EQ(queue.front(), shuffled[static_cast<std::size_t>(k % n)]) << n << " at " << k;
      ASSERT_EQ(queue.next(), shuffled[static_cast<std::size_t>(k % n)]) << n << " at " << k;
      ASSERT_EQ(queue.back(), shuffled[static_cast<std::size_t>(k % n)]) << n << " at " << k;
    }
    // Skipped elements are passed over as next() would pass them, round
    // and again, with their shuffle steps still made when they are read.
    for (int k : {0, 1, n - 1, n, 2 * n + 3}) {
      std::vector<int> again(static_cast<std::size_t>(n));
      std::iota(again.begin(), again.end(), 0);
      queue.swapInShuffled(again, 11 + n);
      queue.skip(static_cast<std::size_t>(k));
      EXPECT_EQ(queue.back(), shuffled[static_cast<std::size_t>((k + n - 1) % n)]) << n << " skip " << k;
      EXPECT_EQ(queue.next(), shuffled[static_cast<std::size_t>(k % n)]) << n << " skip " << k;
    }
    std::vector<int> plain{7, 8, 9};
    queue.swapIn(plain);
    EXPECT_EQ(queue.next(), 7);
    EXPECT_EQ(queue.back(), 7);
    EXPECT_EQ(queue.front(), 8);
  }
}

// Storage is reused, grown, copied and moved; every cell reads its fill,
// zero or not, whatever the storage held before.
TEST(Grid, AssignCopyAndMoveKeepTheCells) {
  Grid<int> g(3, 4, -1);
  g(2, 3) = 7;
  Grid<int> copy = g;
  copy(2, 3) = 8;
  EXPECT_EQ(g(2, 3), 7);
  for (auto [x, y, fill] : {std::tuple{2, 2, 0}, {5, 7, 0}, {1, 1, 5}, {6, 6, 0}, {2, 9, -3}}) {
    g(0, 0) = 99;
    g.assign(x, y, fill);
    ASSERT_EQ(g.cells().size(), std::size_t(x * y));
    for (int v : g.cells()) ASSERT_EQ(v, fill) << x << " x " << y;
  }
  Grid<int> moved = std::move(copy);
  EXPECT_EQ(moved(2, 3), 8);
  EXPECT_EQ(moved.xSize(), 3);
  copy = moved;
  EXPECT_EQ(copy(2, 3), 8);
  Grid<bool> flags(2, 2, true), none;
  none = flags;
  EXPECT_TRUE(none(1, 1));
  EXPECT_TRUE(Grid<bool>(0, 5, false).empty());
}

TEST(RandomChance, WeightedPick) {
  // The target is value * 0.9999 * total, here 0.3 * 0.9999 * 4. It lies past the first weight of
  // 1, so index 1 is picked; the factor keeps a value of 1.0 inside the list.
  EXPECT_EQ(Utility::RandomChanceWithValue({1, 3}, 0.3f), 1);  // target 1.19988
  EXPECT_EQ(Utility::RandomChanceWithValue({1, 3}, 0.2f), 0);  // target 0.79992
  EXPECT_EQ(Utility::RandomChanceWithValue({1, 3}, 1.0f), 1);  // stays below the total
  EXPECT_EQ(Utility::RandomChanceWithValue({0, 0}, 0.7f), 0);
  EXPECT_EQ(Utility::RandomChanceWithValue({0, 5, 0}, 0.0f), 1);
  EXPECT_THROW(Utility::RandomChanceWithValue({}, 0.5f), std::invalid_argument);
}

TEST(RandomChance, DrawsOneValueFromTheGlobalGenerator) {
  eng::random().setSeed(77);
  eng::Random copy(77);
  float v = copy.value();
  EXPECT_EQ(Utility::RandomChance({1, 1, 1}), Utility::RandomChanceWithValue({1, 1, 1}, v));
  EXPECT_EQ(eng::random().state(), copy.state());
}

TEST(RandomChanceCumulative, ContinuesAfterThePreviousPick) {
  // A reference to the state shared by all cumulative calls, so the order of the calls below
  // matters.
  auto& s = Utility::cumulativeState();
  const std::vector<float> w{1, 1, 1, 1};
  // Passing false starts afresh. The target 0.5 * 0.9999 * 4 = 1.9998 falls within the first two
  // weights, so index 1 is picked, their sum 2 is kept and the next call goes on from index 2.
  EXPECT_EQ(Utility::RandomChanceCumulativeWithValue(w, false, 0.5f), 1);
  EXPECT_FLOAT_EQ(s.prevValue, 1.9998f);
  EXPECT_EQ(s.prevIndex, 2);
  EXPECT_FLOAT_EQ(s.prevSum, 2.0f);
  EXPECT_EQ(Utility::RandomChanceCumulativeWithValue(w, true, 0.1f), 3);
  EXPECT_FLOAT_EQ(s.prevValue, 0.39996f);
  EXPECT_EQ(s.prevIndex, 4);
  EXPECT_FLOAT_EQ(s.prevSum, 3.0f);
  EXPECT_EQ(Utility::RandomChanceCumulativeWithValue(w, true, 0.1f), -1);
  EXPECT_EQ(s.prevIndex, 4);  // unchanged after -1

  // The value is drawn also when nothing can be picked.
  eng::random().setSeed(3);
  eng::Random copy(3);
  copy.value();
  // Relies on prevIndex still being 4, the end of the list, from the calls above.
  EXPECT_EQ(Utility::RandomChanceCumulative(w, true), -1);
  EXPECT_EQ(eng::random().state(), copy.state());
}

TEST(DiscCell, EqualsTheRoundedUnitCirclePointAndItsDraws) {
  // Scales from a few rooms to far past where the double path gives up
  // (every draw then takes the single-precision path).
  for (float scale : {1.0f, 2.5f, 20.0f, 63.0f, 200.0f, 1000.0f, 5000.0f, 123457.0f, 3.0e7f, 2.0e9f}) {
    eng::Random fast(17), plain(17);
    for (int i = 0; i < 100000; ++i) {
      const eng::Vec2 p = plain.insideUnitCircle() * scale;
      const Coord expected(eng::roundToInt(p.x), eng::roundToInt(p.y));
      const Coord got = generation::discCell(fast, scale);
      ASSERT_EQ(got, expected) << "scale " << scale << ", draw " << i;
    }
    EXPECT_EQ(fast.state(), plain.state());
  }
}

TEST(DiscCell, ClearRoundRefusesWhatAMarginCouldTip) {
  struct Case {
    double v, margin;
    bool clear;
    int cell;
  } cases[] = {{2.4, 0.01, true, 2},   {-2.6, 0.01, true, -3}, {2.495, 0.01, false, 0}, {-3.5, 1e-9, false, 0},
               {0.0, 0.49, true, 0},   {7.0, 0.6, false, 0},   {1e10, 0.0, false, 0},   {std::nan(""), 0.0, false, 0}};
  for (const Case& c : cases) {
    int cell = 0;
    EXPECT_EQ(generation::detail::clearRound(c.v, c.margin, cell), c.clear) << c.v;
    if (c.clear) {
      EXPECT_EQ(cell, c.cell) << c.v;
    }
  }
}

// The pattern matcher: cell values over three layers, turns, negation and
// the grid's border.
#include <gtest/gtest.h>

#include "DressingFixture.h"
#include "dressing/CellKinds.h"
#include "dressing/PatternCandidates.h"
#include "dressing/PatternMatcher.h"

namespace dressing_test {
namespace {

using Patterns = DressingFixture;
using Cells = std::vector<std::int32_t>;
using Turns = std::vector<int>;

Cells filled(std::size_t n, std::int32_t v) { return Cells(n, v); }
// Takes the cells by value, so the pattern passed in stays unchanged. Indices run row by row: in a
// 3x3 pattern 4 is the centre and 5 is the cell at offset (1, 0).
Cells with(Cells c, std::size_t i, std::int32_t v) {
  c[i] = v;
  return c;
}

TEST_F(Patterns, WildcardsMatchEverywhereInEveryTurnAsked) {
  const Cells any = filled(9, -1);
  // The walk includes the border cells, so a wildcard must also match neighbours that lie outside
  // the grid.
  for (int x = 0; x < 7; ++x)
    for (int y = 0; y < 7; ++y) {
      EXPECT_EQ(manager->PatternMatch(any, nullptr, x, y, false, false), Turns{0});
      EXPECT_EQ(manager->PatternMatch(any, nullptr, x, y, true, true), (Turns{0, -90, -180, -270}));
      EXPECT_EQ(manager->PatternMatch(any, nullptr, x, y, true, false), Turns{0});
      // Asking for every turn has no effect while turning itself is off.
      EXPECT_EQ(manager->PatternMatch(any, nullptr, x, y, false, true), Turns{0});
    }
}

TEST_F(Patterns, AValueEastOfTheCentreFoundAtTheTurnThatBringsItThere) {
  const Cells east = with(filled(9, -1), 5, 2);  // 2: MainRoom, at offset (1, 0)
  paint(4, 3, 4, 3, TileType::MainRoom);
  EXPECT_EQ(manager->PatternMatch(east, nullptr, 3, 3, true, false), Turns{0});
  // A fresh grid removes the room cell to the east, which would still match at turn 0 and hide the
  // turned match.
  grid(7, 7);
  paint(3, 2, 3, 2, TileType::MainRoom);  // only offset (0, -1)
  // A turn of -90 carries offset (1, 0) to (0, -1), so the pattern's east cell lands on (3, 2).
  EXPECT_EQ(manager->PatternMatch(east, nullptr, 3, 3, true, false), Turns{-90});
  EXPECT_EQ(manager->PatternMatch(east, nullptr, 3, 3, false, false), Turns{});
  // Both: the first turn only, unless every turn is asked for.
  paint(4, 3, 4, 3, TileType::MainRoom);
  EXPECT_EQ(manager->PatternMatch(east, nullptr, 3, 3, true, false), Turns{0});
  EXPECT_EQ(manager->PatternMatch(east, nullptr, 3, 3, true, true), (Turns{0, -90}));
}

TEST_F(Patterns, CellValuesOverTheThreeLayers) {
  // (1, 1) is an empty cell that an outer wall marked; (5, 5) is empty in every layer.
  manager->levelAddonGrid(1, 1) = TileType::Wall;
  manager->levelCustomTypeGrid(3, 3) = TileType::CustomType;
  manager->levelGrid(3, 3) = TileType::StandardRoom;
  struct Case {
    std::int32_t centre;
    int x, y;
    bool match;
  };
  // The value 1 needs a cell that is empty in all three layers, so the wall mark makes (1, 1)
  // fail. Another kind matches when one layer holds it, so 8 and 16384 both match (3, 3). 65 is 64
  // + 1 and accepts either case, while 0 matches nothing.
  const std::vector<Case> cases = {
      {1, 1, 1, false},  {1, 5, 5, true},  {65, 1, 1, true},    {65, 5, 5, true},   {64, 1, 1, true},
      {64, 5, 5, false}, {0, 5, 5, false}, {8, 3, 3, true},     {16384, 3, 3, true}, {16384, 1, 1, false},
      {2, 3, 3, false},  {1, 3, 3, false}, {-5, 3, 3, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(manager->PatternMatch(with(filled(9, -1), 4, c.centre), nullptr, c.x, c.y, false, false).size(),
              c.match ? 1u : 0u)
        << c.centre << " at (" << c.x << ", " << c.y << ")";
}

// A single matching cell in the negating pattern is enough to drop a turn. That is why zeros
// around one real value work as "anything but this": the zeros can't match and so can't veto.
TEST_F(Patterns, NegatingPatterns) {
  const Cells any = filled(9, -1);
  const Cells all = filled(9, -1), none = filled(9, 0), claimed = with(filled(9, 0), 4, 16384);
  EXPECT_EQ(manager->PatternMatch(any, &all, 3, 3, true, true), Turns{});
  EXPECT_EQ(manager->PatternMatch(any, &none, 3, 3, true, true), (Turns{0, -90, -180, -270}));
  EXPECT_EQ(manager->PatternMatch(any, &claimed, 3, 3, false, false), Turns{0});
  manager->MarkCustomTileType(3, 3, 16, 0);
  EXPECT_EQ(manager->PatternMatch(any, &claimed, 3, 3, false, false), Turns{});
  // Negation turns with the test pattern: MainRoom must not lie east.
  const Cells notEast = with(filled(9, 0), 5, 2);
  paint(4, 3, 4, 3, TileType::MainRoom);
  EXPECT_EQ(manager->PatternMatch(any, &notEast, 2, 2, true, true), (Turns{0, -90, -180, -270}))
      << "at (2, 2) the room cell is at offset (2, 1): outside the pattern";
  EXPECT_EQ(manager->PatternMatch(any, &notEast, 3, 3, true, true), (Turns{-90, -180, -270}));
  // The negated east cell reaches offset (0, 1) at -270, so that is the one turn dropped.
  EXPECT_EQ(manager->PatternMatch(any, &notEast, 4, 2, true, true), (Turns{0, -90, -180})) << "room at (0, 1)";
}

TEST_F(Patterns, FiveByFiveReachesTwoCellsAndTheBorderIsEmpty) {
  Cells p = filled(25, -1);
  p[14] = 2;  // offset (2, 0)
  paint(5, 3, 5, 3, TileType::MainRoom);
  EXPECT_EQ(manager->PatternMatch(p, nullptr, 3, 3, true, true), Turns{0});
  // Without the new grid the room cell at (5, 3) would add turn 0 to the result.
  grid(7, 7);
  paint(3, 1, 3, 1, TileType::MainRoom);  // offset (0, -2): one turn
  EXPECT_EQ(manager->PatternMatch(p, nullptr, 3, 3, true, true), Turns{-90});
  // At the corner cell every missing cell is Empty in all layers.
  Cells emptyAround = filled(25, 1);
  EXPECT_EQ(manager->PatternMatch(emptyAround, nullptr, 0, 0, false, false), Turns{0});
  // (1, 1) is within the two-cell reach of the corner, and its wall mark means the value 1 no
  // longer matches there.
  manager->levelAddonGrid(1, 1) = TileType::Wall;
  EXPECT_EQ(manager->PatternMatch(emptyAround, nullptr, 0, 0, false, false), Turns{});
}

TEST_F(Patterns, UnsupportedSizesNeverMatchAndShortNegationsAreZeroFilled) {
  EXPECT_EQ(manager->PatternMatch(filled(16, -1), nullptr, 3, 3, true, true), Turns{});
  EXPECT_EQ(manager->PatternMatch(Cells{}, nullptr, 3, 3, true, true), Turns{});
  const Cells shortNegation{0, 0, 0};
  // Three zeros stand for nine here: the filled-in cells match nothing, so they veto no turn.
  EXPECT_EQ(manager->PatternMatch(filled(9, -1), &shortNegation, 3, 3, false, false), Turns{0});
}

TEST_F(Patterns, WordTestsGiveTheSameTurnsAsTheGridsAndFollowTheCustomLayer) {
  // Random kinds in all three layers; every cell, border cells included,
  // with patterns of both sizes, negations, wildcards and the value 1. The
  // turns the word tests find at a cell, worked out once from the sets as
  // built, with the cells the custom-type layer decides read from the sets,
  // are the turns that match, after footprints and clears too; a level more
  // than 64 cells high takes more than one word a column.
  // A custom-type layer that holds kinds of its own from the start lets a
  // pattern pass nearly anywhere; one that starts empty keeps the word tests
  // narrow.
  struct Size {
    int xs, ys;
    bool customKinds;
  };
  for (const auto& [xs, ys, customKinds] : {Size{9, 8, true}, Size{9, 8, false}, Size{5, 70, true}, Size{5, 70, false}}) {
    grid(xs, ys);
    eng::Random r;
    r.setSeed(77);
    const auto anyKind = [&] { return static_cast<TileType>(r.range(0, 15)); };
    for (int x = 0; x < xs; ++x)
      for (int y = 0; y < ys; ++y) {
        manager->levelGrid(x, y) = r.value() < 0.4f ? TileType::Empty : anyKind();
        manager->levelAddonGrid(x, y) = r.value() < 0.6f ? TileType::Empty : anyKind();
        if (customKinds && r.value() < 0.2f) manager->levelCustomTypeGrid(x, y) = anyKind();
      }
    // A corner empty in the level and add-on layers, where a value 1 turns
    // on the custom-type layer alone.
    for (int x = 0; x < 4; ++x)
      for (int y = 0; y < 4; ++y) manager->levelGrid(x, y) = manager->levelAddonGrid(x, y) = TileType::Empty;
    Cells big(25);
    for (std::int32_t& v : big) v = r.value() < 0.5f ? -1 : 1 << r.range(0, 15) | 1 << r.range(0, 15);
    big[12] = -1;
    const Cells torch{-1, -1, -1, -1, 6, -1, -1, 64, -1}, rubble = filled(9, 30), ones = filled(9, 1);
    const Cells rubbleNot{0, 12288, 0, 12288, 23552, 12288, 0, 12288, 0}, anyNot = with(filled(9, 0), 3, 16384 | 2);
    const Cells any = filled(9, -1), claimed = with(any, 1, 16384), notClaimed = with(filled(9, 0), 4, 16384);
    const Cells hall = with(filled(25, 262), 12, 4), onesNot = with(filled(9, 0), 7, 1);
    const Cells emptyNot = with(filled(9, 0), 4, 1);
    struct Case {
      const Cells* test;
      const Cells* negating;
    };
    const std::vector<Case> cases = {{&torch, nullptr},   {&rubble, &rubbleNot}, {&ones, nullptr}, {&big, nullptr},
                                     {&torch, &anyNot},   {&big, &big},          {&claimed, nullptr},
                                     {&any, &notClaimed}, {&hall, nullptr},      {&torch, &onesNot},
                                     {&any, &emptyNot}};
    dressing::CellKinds kinds;
    kinds.build(*manager);
    std::vector<std::vector<std::uint64_t>> found(2 * cases.size());
    std::vector<dressing::PatternMatcher::TurnCandidates> foundTurns(found.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
      dressing::PatternMatcher m;
      ASSERT_TRUE(m.prepare(*cases[i / 2].test, cases[i / 2].negating, i % 2 == 1));
      // With columns only for the kinds the case names.
      dressing::CellKinds named;
      named.build(*manager, dressing::kindsNamed(*cases[i / 2].test, cases[i / 2].negating));
      m.use(named);
      m.candidates(named, foundTurns[i], found[i]);
    }
    const int words = dressing::candidateWords(ys);
    const auto same = [&](const char* when) {
      for (std::size_t i = 0; i < found.size(); ++i) {
        const Case& c = cases[i / 2];
        const bool rotated = i % 2 == 1;
        dressing::PatternMatcher m;
        ASSERT_TRUE(m.prepare(*c.test, c.negating, rotated));
        m.use(kinds);
        for (int x = 0; x < xs; ++x)
          for (int y = 0; y < ys; ++y) {
            const std::size_t at = static_cast<std::size_t>(x * words + y / 64);
            unsigned possible = 0;
            for (unsigned t = 0; t < 4; ++t) possible |= static_cast<unsigned>(foundTurns[i][t][at] >> (y % 64) & 1u) << t;
            const dressing::PatternMatcher::Turns t = m.matchPossible(kinds, x, y, possible, true);
            const Turns fromSets(t.begin(), t.end());
            const Turns fromGrids = manager->PatternMatch(*c.test, c.negating, x, y, rotated, true);
            EXPECT_EQ(fromSets, fromGrids) << when << ", case " << i / 2 << " at (" << x << ", " << y << ")";
            const std::uint64_t word = found[i][at];
            if (!fromGrids.empty()) {
              EXPECT_TRUE(word >> (y % 64) & 1u) << when << ", case " << i / 2 << " not found at (" << x << ", " << y << ")";
            }
          }
      }
    };
    same("as built");
    // Footprints and clears made after the word tests.
    manager->MarkCustomTileType(2, 3, 511, 0);
    manager->MarkCustomTileType(xs - 1, 0, 16 | 32, 90);
    manager->MarkCustomTileType(3, ys - 2, 511, 0);
    same("after footprints");
    manager->ClearCustomTileTypeArray();
    same("after a clear");
  }
}

TEST_F(Patterns, ClearEmptiesTheCustomTypeGrid) {
  manager->MarkCustomTileType(3, 3, 511, 0);
  manager->ClearCustomTileTypeArray();
  for (TileType t : manager->levelCustomTypeGrid.cells()) EXPECT_EQ(t, TileType::Empty);
}

}  // namespace
}  // namespace dressing_test

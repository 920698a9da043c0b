// Choosing among a node's children and the order of random draws while
// spawning: the always group, the selection of several, the single pick.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "DressingFixture.h"
#include "LongRun.h"
#include "dressing/PickThresholds.h"
#include "generation/Utility.h"

namespace dressing_test {
namespace {

using Selection = DressingFixture;

// Offsets drawn but fixed apart from position x, so a copy's x tells which
// draw it got.
GONode randomisedX(const std::string& templateName) {
  // The nine offset draws start with position x. Both y and z keep a maximum of 0 here, so only x
  // reveals which draw a copy received.
  GONode n = object(templateName);
  n.randomizeOffset = true;
  n.maxPosition = {100, 0, 0};
  return n;
}

// Predicts the exact sequence of draws on a copy of the generator, then spawns once and compares.
// Each of the three groups has one candidate with a distinct random x, so a swapped group order
// shows up both in the names and in the positions.
TEST_F(Selection, GroupsSpawnAlwaysThenSeveralThenSingleAndDescendSinglePickFirst) {
  const int root = static_cast<int>(TileTag::MainRoom_Floor);
  GONode single = randomisedX(tpl("dt_S"));
  GONode always = randomisedX(tpl("dt_A"));
  always.alwaysPlace = true;
  GONode several = randomisedX(tpl("dt_B"));
  several.placeSolitary = false;
  // Listed in the designer's order single, always, several.
  const int s = add(single, {root}), a = add(always, {root}), b = add(several, {root});
  // The three children are added in the same order as their parents, so each child's index is its
  // parent's plus 3. The loop below relies on this; adding a node in between would break it.
  add(object(tpl("dt_s1")), {s});
  add(object(tpl("dt_a1")), {a});
  add(object(tpl("dt_b1")), {b});
  // Always-placed children need no pick. As ordinary children, each would cost one more draw and
  // upset the total of 30 expected below.
  for (int child : {s + 3, a + 3, b + 3}) go(child).alwaysPlace = true;

  // This generator is a copy, so drawing from it here leaves the engine's own generator where
  // spawnTag will start.
  eng::Random r = replay();
  const eng::Random::State before = r.state();
  const float ax = r.range(0.0f, 100.0f);
  // A randomised offset takes nine draws: the x position above and these eight, which have to be
  // consumed to reach the next group's draws.
  for (int i = 0; i < 8; ++i) r.value();
  r.value();  // the selection of several: first call, picks the only candidate
  const float bx = r.range(0.0f, 100.0f);
  for (int i = 0; i < 8; ++i) r.value();
  r.value();  // second call, ends the selection
  r.value();  // the single pick
  const float sx = r.range(0.0f, 100.0f);

  spawnTag(TileTag::MainRoom_Floor, 0, 0);
  // The descent is not simply the reverse of the spawn order: after A, B, S come the child of the
  // single pick, then that of the always group, then that of the several group.
  EXPECT_EQ(names(), (std::vector<std::string>{"dt_A", "dt_B", "dt_S", "dt_s1", "dt_a1", "dt_b1"}));
  EXPECT_EQ(drawsSince(before), 9 + 1 + 9 + 1 + 1 + 9);
  const auto objs = spawned();
  EXPECT_FLOAT_EQ(objs[0]->transform().position().x, ax);
  EXPECT_FLOAT_EQ(objs[1]->transform().position().x, bx);
  EXPECT_FLOAT_EQ(objs[2]->transform().position().x, sx);
}

// Checks the spawned template against the weight function itself, fed with the same draw that
// spawnTag will use.
TEST_F(Selection, SinglePickFollowsTheWeights) {
  struct Case {
    std::vector<float> weights;
    int seed;
  };
  const std::vector<Case> cases = {{{0, 0}, 1}, {{0, 0, 0}, 7}, {{1, 3}, 1}, {{1, 3}, 2}, {{1, 3}, 3},
                                   {{5, 0, 1}, 4}, {{1, 1, 1, 1}, 5}, {{0, 2}, 6}};
  for (const Case& c : cases) {
    // Rebuilds the fixture for each case; otherwise the candidates of earlier cases would still
    // hang under the tag and join the pick.
    SetUp();
    std::vector<std::string> templates;
    for (std::size_t i = 0; i < c.weights.size(); ++i) {
      GONode n = object(tpl("dt_w" + std::to_string(i)));
      n.tileProbability = c.weights[i];
      add(n, TileTag::Hallway_Floor);
      templates.push_back("dt_w" + std::to_string(i));
    }
    // The seed has to be set before the copy is taken, so that the copy's first value is also the
    // first value drawn while spawning.
    eng::random().setSeed(c.seed);
    eng::Random r = replay();
    const int expected = Utility::RandomChanceWithValue(c.weights, r.value());
    spawnTag(TileTag::Hallway_Floor, 1, 1);
    EXPECT_EQ(names(), std::vector<std::string>{templates[static_cast<std::size_t>(expected)]}) << c.seed;
    // Looking at the first and last weight is enough for this table, where only the all-zero rows
    // have 0 at both ends. A row such as {0, 1, 0} would need a check of every weight.
    if (c.weights[0] == 0 && c.weights.back() == 0) {
      EXPECT_EQ(expected, 0) << "all weights 0 give the first";
    }
  }
}

// The single pick by counts of the draw's bits gives the float pick's
// answer for every draw the generator can make, for the weights of themes
// and for awkward ones (zeros, a zero total, a negative weight, far apart
// magnitudes, sums that round); a total that is not a finite number of at
// least zero keeps the float pick.
TEST(PickThresholds, SameCandidateAsTheFloatPickForEveryDraw) {
  DG_LONG_RUN();
  const std::vector<std::vector<float>> cases = {
      {5, 1},       {4, 1},    {1},        {3, 2, 1},         {1, 0, 1},   {0, 0},       {0, 2},
      {1e-30f, 1},  {1e30f, 1}, {2, -1},   {0.1f, 0.2f, 0.7f}, {1, 9},      {6, 1, 5, 1}, {1, 1, 1, 1, 1, 1, 1}};
  // One vector serves all the cases, so the size check below also fails if pickThresholds appends
  // to old counts instead of replacing them.
  std::vector<std::uint32_t> counts;
  for (const std::vector<float>& weights : cases) {
    const float total = Utility::WeightTotal(weights);
    ASSERT_TRUE(dressing::pickThresholds(weights, total, counts));
    ASSERT_EQ(counts.size(), weights.size());
    // Mismatches are counted and checked once per weight list, since an expectation inside the
    // loop could print millions of failures.
    int wrong = 0;
    // The upper bound is included: the draw x = 8388607 gives v = 1 exactly, an end where rounding
    // could leave no candidate.
    for (std::uint32_t x = 0; x <= dressing::kValueBits; ++x) {
      const float v = static_cast<float>(x) / 8388607.0f;
      wrong += static_cast<int>(dressing::pickByThreshold(counts, x)) !=
               Utility::RandomChanceWithTotal(weights, total, v);
    }
    EXPECT_EQ(wrong, 0) << "weights " << ::testing::PrintToString(weights);
  }
  // The first total is -0.5. The second sum, 6e38, lies beyond the largest float, about 3.4e38,
  // and becomes infinite. A negative weight alone is no reason to refuse: {2, -1} above totals 1
  // and is accepted.
  for (const std::vector<float>& weights : std::vector<std::vector<float>>{{-1, 0.5f}, {3e38f, 3e38f}})
    EXPECT_FALSE(dressing::pickThresholds(weights, Utility::WeightTotal(weights), counts));
  // NaN compares false with everything, so a plain test for a total below zero would let it
  // through.
  EXPECT_FALSE(dressing::pickThresholds({1}, std::nanf(""), counts));
}

TEST_F(Selection, SelectionOfSeveralPicksIncreasingIndicesWithOneDrawPerCall) {
  const std::vector<float> weights{1, 1, 1, 1};
  for (int i = 0; i < 4; ++i) {
    GONode n = object(tpl("dt_m" + std::to_string(i)));
    n.placeSolitary = false;
    add(n, TileTag::StandardRoom_Floor);
  }
  for (int seed = 1; seed <= 12; ++seed) {
    // Clears the previous seed's copies at once, as names() would otherwise list them together
    // with the new ones.
    for (eng::SceneObject* o : spawned()) engine.destroyImmediate(o);
    eng::random().setSeed(seed);
    eng::Random r = replay();
    std::vector<std::string> expected;
    // Starts at 1 because the call in the loop's initialiser is not counted by the increment. If 1
    // and 3 are picked, the third call ends the selection: two objects, three draws.
    int calls = 1;
    // The flag is false for the call that begins a selection and true for those that continue it;
    // a negative index ends it.
    for (int i = Utility::RandomChanceCumulativeWithValue(weights, false, r.value()); i >= 0;
         i = Utility::RandomChanceCumulativeWithValue(weights, true, r.value()), ++calls)
      expected.push_back("dt_m" + std::to_string(i));
    const eng::Random::State before = eng::random().state();
    spawnTag(TileTag::StandardRoom_Floor, 1, 1);
    EXPECT_EQ(names(), expected) << seed;
    EXPECT_EQ(drawsSince(before), calls) << seed;
    EXPECT_GE(calls, 1);
    // Indices only increase, so each of the four candidates is picked at most once, and one
    // further call ends the selection.
    EXPECT_LE(calls, 5);
  }
}

TEST_F(Selection, DrawsOnlyWhereAGroupHasCandidatesOrOffsetsAreRandomised) {
  struct Case {
    const char* what;
    int draws;
    // A plain function pointer takes only lambdas without captures, which is why the fixture is
    // passed in as an argument.
    void (*build)(Selection&);
  };
  const std::vector<Case> cases = {
      {"children none", 0, [](Selection&) {}},
      {"children empty", 0, [](Selection& f) { asLTNode(f.theme->nodes[0]).children.emplace(); }},
      {"always-placed only", 0,
       [](Selection& f) {
         GONode n = object(f.tpl("dt_x"));
         n.alwaysPlace = true;
         n.maxPosition = {5, 5, 5};  // maxima without randomizeOffset draw nothing
         f.add(n, TileTag::MainRoom_Floor);
       }},
      {"randomised with equal bounds", 9,
       [](Selection& f) {
         // The bounds are left equal, so the offset cannot vary, yet the nine draws are still
         // made. Skipping them would shift every later draw of the level.
         GONode n = object(f.tpl("dt_x"));
         n.alwaysPlace = true;
         n.randomizeOffset = true;
         f.add(n, TileTag::MainRoom_Floor);
       }},
      {"grouping node randomised", 9,
       [](Selection& f) {
         // This node has no template and spawns no object, but its offset is still drawn.
         GONode n;
         n.alwaysPlace = true;
         n.randomizeOffset = true;
         f.add(n, TileTag::MainRoom_Floor);
       }},
      {"one single-pick candidate", 1, [](Selection& f) { f.add(object(f.tpl("dt_x")), TileTag::MainRoom_Floor); }},
      {"template missing: nothing drawn", 1,
       [](Selection& f) {
         // The one draw is the single pick, made before the template is found missing; the nine
         // offset draws are then left out.
         GONode n = object("dt_no_such_template");
         n.randomizeOffset = true;
         f.add(n, TileTag::MainRoom_Floor);
       }},
  };
  for (const Case& c : cases) {
    SetUp();
    c.build(*this);
    // Taken after SetUp and build, so that only draws made by spawnTag are counted.
    const eng::Random::State before = eng::random().state();
    spawnTag(TileTag::MainRoom_Floor, 2, 2);
    EXPECT_EQ(drawsSince(before), c.draws) << c.what;
  }
}

// Covers both an unset template name and one that names no template. The chain is group, hollow,
// child, and only the child can spawn.
TEST_F(Selection, ANodeWithoutATemplateSpawnsNothingButItsChildrenWithItsParentsRecord) {
  for (std::optional<std::string> prefab : {std::optional<std::string>{}, std::optional<std::string>{"dt_missing"}}) {
    SetUp();
    GONode group;
    group.alwaysPlace = true;
    group.position = {0, 0, 7};
    const int g = add(group, TileTag::Exit);
    GONode hollow;
    hollow.gameObjectTile = true;
    hollow.tilePrefab = prefab;
    hollow.alwaysPlace = true;
    const int h = add(hollow, {g});
    GONode child = object(tpl("dt_child"));
    child.alwaysPlace = true;
    child.inheritParentOffset = true;
    add(child, {h});
    spawnTag(TileTag::Exit, 1, 1, {12, 0, 12});
    ASSERT_EQ(names(), std::vector<std::string>{"dt_child"});
    // The tile lies at z = 12 and the group adds 7, giving 19; the child inherits this through the
    // hollow node.
    EXPECT_TRUE(near(spawned()[0]->transform().position(), {12, 0, 19})) << "placed from the group's record";
  }
}

TEST_F(Selection, AThemeThatBreaksTheGraphRulesEndsWithAnError) {
  add(object(tpl("dt_x")), TileTag::MainRoom_Floor);
  link(0, 3);  // a tag root is not an object node
  EXPECT_THROW(spawnTag(TileTag::MainRoom_Floor, 1, 1), std::invalid_argument);

  SetUp();
  GONode a = object(tpl("dt_a"));
  // Always placed, so the node is followed on every round of the cycle without depending on a
  // pick.
  a.alwaysPlace = true;
  const int i = add(a, TileTag::MainRoom_Floor);
  link(i, i);  // a cycle
  EXPECT_THROW(spawnTag(TileTag::MainRoom_Floor, 1, 1), std::runtime_error);
  // The stack state recovers: a good theme spawns normally afterwards.
  SetUp();
  // The previous spawn was abandoned by an exception partway through its descent, so leftovers
  // from it would show up here.
  add(object(tpl("dt_ok")), TileTag::MainRoom_Floor);
  spawnTag(TileTag::MainRoom_Floor, 1, 1);
  EXPECT_EQ(names(), std::vector<std::string>{"dt_ok"});
}

}  // namespace
}  // namespace dressing_test

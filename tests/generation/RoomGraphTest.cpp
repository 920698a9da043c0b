// The room graph: triangulation edges, the spanning tree and the loop edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "LevelFixture.h"

namespace {
// Checks the builder's room graph on hand-placed rooms and generated levels, against known counts
// or a slow, plain version of the tree step. Rooms come from setMainRooms or the generation steps,
// the triangulation fills the edge list, and the tree step consumes that list while writing the
// tree. Both tree versions draw from one shared random generator, so a comparison holds only if
// its seed or state is put back between the two runs and both start from the same rooms and edges.
class GraphFixture : public LevelFixture {
 protected:
  // Makes every room a main room whose ID is its index, which is also how edges refer to rooms.
  // Clearing the edges and the tree lets a test call this repeatedly.
  void setMainRooms(const std::vector<Room>& rooms) {
    builder->roomList = rooms;
    builder->mainRoomIDs.clear();
    for (int i = 0; i < int(rooms.size()); ++i) builder->mainRoomIDs.push_back(i);
    builder->edges.clear();
    builder->minimumSpanningTree.clear();
  }

  // The tree as written: a full stable re-sort after every tree edge, and
  // candidates removed one by one from the back.
  // `left` receives the edges the loop leaves in the list.
  static std::vector<EdgeNode> literalTree(std::vector<Room> rooms, std::vector<EdgeNode> edges,
                                           const std::vector<int>& mainIds, float percentageCyclical,
                                           std::vector<EdgeNode>& left) {
    auto conn = [&](int v) { return rooms[std::size_t(v)].connected; };
    auto sortEdges = [&] {
      // Edges touching a connected room come first, then shorter before longer. Stability matters:
      // tied edges keep the order left by the previous sort, so the result depends on every
      // earlier pass.
      std::stable_sort(edges.begin(), edges.end(), [&](const EdgeNode& l, const EdgeNode& r) {
        bool cl = conn(l.vertexA) || conn(l.vertexB), cr = conn(r.vertexA) || conn(r.vertexB);
        if (cl != cr) return cl;
        return l.length < r.length;
      });
    };
    std::vector<EdgeNode> tree, candidates;
    // This first draw picks the start room and must come before the sort, which reads the flag set
    // here.
    rooms[std::size_t(mainIds[std::size_t(eng::random().range(0, int(mainIds.size())))])].connected = true;
    sortEdges();
    while (!edges.empty()) {
      EdgeNode e = edges[0];
      // Edges with a connected end sort first, so a front edge without one means no remaining edge
      // can be reached.
      if (!conn(e.vertexA) && !conn(e.vertexB)) break;
      tree.push_back(e);
      rooms[std::size_t(e.vertexA)].connected = rooms[std::size_t(e.vertexB)].connected = true;
      // Going backwards keeps the indices still to visit valid after an erase, and it fixes the
      // order of the candidates that the later draws index into.
      for (int i = int(edges.size()) - 1; i >= 0; --i) {
        if (conn(edges[std::size_t(i)].vertexA) && conn(edges[std::size_t(i)].vertexB)) {
          // Index 0 is the edge just added to the tree, so it is dropped without becoming a loop
          // candidate.
          if (i != 0) candidates.push_back(edges[std::size_t(i)]);
          edges.erase(edges.begin() + i);
        }
      }
      sortEdges();
    }
    left = edges;
    // Rounding up gives at least one loop edge for a share above zero when a candidate exists: 15
    // percent of 1 gives 1, and 50 percent of 8 gives 4.
    int extra = int(std::ceil(percentageCyclical / 100.0f * float(candidates.size())));
    for (int k = 0; k < extra && !candidates.empty(); ++k) {
      int pick = eng::random().range(0, int(candidates.size()));
      tree.push_back(candidates[std::size_t(pick)]);
      candidates.erase(candidates.begin() + pick);
    }
    return tree;
  }
};

// Turns (7, 2) and (2, 7) into the same pair, so a set smaller than its list reveals an edge
// stored twice.
std::set<std::pair<int, int>> undirected(const std::vector<EdgeNode>& es) {
  std::set<std::pair<int, int>> out;
  for (auto& e : es) out.insert({std::min(e.vertexA, e.vertexB), std::max(e.vertexA, e.vertexB)});
  return out;
}
}  // namespace

TEST_F(GraphFixture, ThreeRoomsAlwaysFormALoop) {
  setMainRooms({Room(0, {0, 0}, 4, 4, false), Room(1, {10, 0}, 4, 4, false), Room(2, {4, 9}, 4, 4, false)});
  builder->CreateDelauneyTriangulation();
  ASSERT_EQ(builder->edges.size(), 3u);
  for (auto& e : builder->edges) {
    auto a = builder->roomList[std::size_t(e.vertexA)].GetMidPoint(), b = builder->roomList[std::size_t(e.vertexB)].GetMidPoint();
    EXPECT_FLOAT_EQ(e.length, (a - b).sqrLength());
  }
  eng::random().setSeed(4);
  builder->CreateExtendedMinimumSpanningTree();
  ASSERT_EQ(builder->minimumSpanningTree.size(), 3u) << "two tree edges and ceiling(0.15) = 1 extra";
  EXPECT_EQ(undirected(builder->minimumSpanningTree).size(), 3u);
  EXPECT_TRUE(builder->edges.empty());
}

TEST_F(GraphFixture, EdgesAreStoredOnceAndDuplicateMidpointsMapToTheFirstRoom) {
  // A 3 x 3 lattice of midpoints (co-circular squares) plus a room sharing room 0's midpoint.
  std::vector<Room> rooms;
  for (int i = 0; i < 9; ++i) rooms.emplace_back(i, Coord{(i % 3) * 10, (i / 3) * 10}, 4, 4, false);
  rooms.emplace_back(9, Coord{0, 0}, 4, 4, false);
  setMainRooms(rooms);
  builder->CreateDelauneyTriangulation();
  EXPECT_EQ(undirected(builder->edges).size(), builder->edges.size());
  for (auto& e : builder->edges) {
    EXPECT_NE(e.vertexA, 9);
    EXPECT_NE(e.vertexB, 9);
  }
  // Twelve lattice sides plus one diagonal in each of the four squares make 16, whichever way the
  // diagonals run.
  EXPECT_EQ(builder->edges.size(), 16u) << "8 triangles of a 3 x 3 lattice have 16 distinct edges";
}

TEST_F(GraphFixture, CyclicShareBounds) {
  std::vector<Room> rooms;
  // 37 shares no factor with 50, so the twelve x values all differ, no midpoints coincide and a
  // spanning tree needs 11 edges.
  for (int i = 0; i < 12; ++i) rooms.emplace_back(i, Coord{(i * 37) % 50, (i * 23) % 41}, 4, 4, false);
  for (float pct : {0.0f, 100.0f}) {
    manager->percentageCyclical = pct;
    setMainRooms(rooms);
    builder->CreateDelauneyTriangulation();
    const auto all = undirected(builder->edges);
    eng::random().setSeed(8);
    builder->CreateExtendedMinimumSpanningTree();
    const auto& t = builder->minimumSpanningTree;
    if (pct == 0.0f) {
      EXPECT_EQ(t.size(), rooms.size() - 1) << "exactly the spanning tree";
    } else {
      EXPECT_EQ(undirected(t), all) << "every triangulation edge";
    }
  }
}

TEST_F(GraphFixture, IncrementalResortEqualsFullResortEveryStep) {
  for (int seed = 0; seed < 60; ++seed) {
    builder->ClearLevel();
    manager->numberOfRooms = 20 + seed * 5;
    eng::random().setSeed(seed);
    builder->CreateRoomColliderObjects();
    builder->MoveRoomCollidersApart();
    builder->FindMainRooms();
    if (builder->mainRoomIDs.size() < 3) continue;
    builder->CreateDelauneyTriangulation();
    // Copied before the tree step, which removes edges from the builder's list, so that the
    // literal version gets the same input.
    const auto rooms = builder->roomList;
    const auto edges = builder->edges;
    const auto state = eng::random().state();
    builder->CreateExtendedMinimumSpanningTree();
    eng::random().setState(state);
    std::vector<EdgeNode> left;
    const auto expected = literalTree(rooms, edges, builder->mainRoomIDs, manager->percentageCyclical, left);
    ASSERT_EQ(builder->edges.size(), left.size()) << "seed " << seed;
    for (std::size_t i = 0; i < left.size(); ++i) {
      EXPECT_EQ(builder->edges[i].vertexA, left[i].vertexA) << "seed " << seed << " left edge " << i;
      EXPECT_EQ(builder->edges[i].vertexB, left[i].vertexB) << "seed " << seed << " left edge " << i;
    }
    ASSERT_EQ(builder->minimumSpanningTree.size(), expected.size()) << "seed " << seed;
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(builder->minimumSpanningTree[i].vertexA, expected[i].vertexA) << "seed " << seed << " edge " << i;
      EXPECT_EQ(builder->minimumSpanningTree[i].vertexB, expected[i].vertexB) << "seed " << seed << " edge " << i;
    }
  }
}

TEST_F(GraphFixture, TreeOnTiedLengthsAndSplitGraphsEqualsFullResort) {
  // Lattices give many edges of equal length, whose order decides the tree;
  // hand-made lists cover a graph in two parts (edges left over) and lists
  // too long for the bit sets. Each against the literal tree, from several
  // start rooms and loop draws.
  struct Case {
    const char* name;
    int columns, rows, spacing;
    std::vector<std::pair<int, int>> handEdges;  // empty: the triangulation's
  } cases[] = {
      {"3 x 3 lattice", 3, 3, 10, {}},
      {"5 x 4 lattice", 5, 4, 7, {}},
      {"8 x 8 lattice", 8, 8, 6, {}},
      {"two parts", 3, 2, 10, {{0, 1}, {1, 2}, {0, 2}, {3, 4}, {4, 5}}},
      {"a part on its own", 2, 2, 10, {{0, 1}, {2, 3}}},
      {"parts of several edges", 4, 2, 10, {{4, 5}, {0, 1}, {5, 6}, {1, 2}, {6, 7}, {4, 7}, {0, 3}, {2, 3}, {4, 6}}},
  };
  manager->percentageCyclical = 50;
  for (const Case& c : cases)
    for (int seed = 0; seed < 12; ++seed) {
      std::vector<Room> rooms;
      for (int i = 0; i < c.columns * c.rows; ++i)
        rooms.emplace_back(i, Coord{(i % c.columns) * c.spacing, (i / c.columns) * c.spacing}, 4, 4, false);
      setMainRooms(rooms);
      if (c.handEdges.empty()) {
        builder->CreateDelauneyTriangulation();
      } else {
        // Squared lengths match what the triangulation stores. In the "two parts" case a start in
        // rooms 0 to 2 leaves 3-4 and 4-5 in the list.
        for (auto [a, b] : c.handEdges)
          builder->edges.emplace_back(a, b, (rooms[std::size_t(a)].GetMidPoint() - rooms[std::size_t(b)].GetMidPoint()).sqrLength());
      }
      const auto edges = builder->edges;
      eng::random().setSeed(seed);
      builder->CreateExtendedMinimumSpanningTree();
      eng::random().setSeed(seed);
      std::vector<EdgeNode> left;
      const auto expected = literalTree(rooms, edges, builder->mainRoomIDs, manager->percentageCyclical, left);
      // Keeps both list order and vertex order, so unlike the undirected set it also shows a
      // different choice among tied edges.
      auto pairs = [](const std::vector<EdgeNode>& es) {
        std::vector<std::pair<int, int>> out;
        for (const EdgeNode& e : es) out.emplace_back(e.vertexA, e.vertexB);
        return out;
      };
      EXPECT_EQ(pairs(builder->minimumSpanningTree), pairs(expected)) << c.name << ", seed " << seed;
      EXPECT_EQ(pairs(builder->edges), pairs(left)) << c.name << ", seed " << seed;
    }
}

// The room graph: triangulation edges, the spanning tree and the loop edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "LevelFixture.h"

namespace {
class GraphFixture : public LevelFixture {
 protected:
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
      std::stable_sort(edges.begin(), edges.end(), [&](const EdgeNode& l, const EdgeNode& r) {
        bool cl = conn(l.vertexA) || conn(l.vertexB), cr = conn(r.vertexA) || conn(r.vertexB);
        if (cl != cr) return cl;
        return l.length < r.length;
      });
    };
    std::vector<EdgeNode> tree, candidates;
    rooms[std::size_t(mainIds[std::size_t(eng::random().range(0, int(mainIds.size())))])].connected = true;
    sortEdges();
    while (!edges.empty()) {
      EdgeNode e = edges[0];
      if (!conn(e.vertexA) && !conn(e.vertexB)) break;
      tree.push_back(e);
      rooms[std::size_t(e.vertexA)].connected = rooms[std::size_t(e.vertexB)].connected = true;
      for (int i = int(edges.size()) - 1; i >= 0; --i) {
        if (conn(edges[std::size_t(i)].vertexA) && conn(edges[std::size_t(i)].vertexB)) {
          if (i != 0) candidates.push_back(edges[std::size_t(i)]);
          edges.erase(edges.begin() + i);
        }
      }
      sortEdges();
    }
    left = edges;
    int extra = int(std::ceil(percentageCyclical / 100.0f * float(candidates.size())));
    for (int k = 0; k < extra && !candidates.empty(); ++k) {
      int pick = eng::random().range(0, int(candidates.size()));
      tree.push_back(candidates[std::size_t(pick)]);
      candidates.erase(candidates.begin() + pick);
    }
    return tree;
  }
};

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
  EXPECT_EQ(builder->edges.size(), 16u) << "8 triangles of a 3 x 3 lattice have 16 distinct edges";
}

TEST_F(GraphFixture, CyclicShareBounds) {
  std::vector<Room> rooms;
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

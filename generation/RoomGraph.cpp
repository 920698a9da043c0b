// The room graph: Delaunay triangulation of the main-room midpoints, a
// spanning tree grown from a random main room, and extra loop edges.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Random.h"
#include "engine/geometry/Delaunay.h"
#include "generation/LevelBuilder_01.h"
#include "generation/LevelManager.h"

namespace {
std::uint64_t pairKey(int a, int b) {
  auto lo = static_cast<std::uint32_t>(std::min(a, b)), hi = static_cast<std::uint32_t>(std::max(a, b));
  return (static_cast<std::uint64_t>(hi) << 32) | lo;
}
std::uint64_t pointKey(float x, float y) {
  std::uint32_t bx, by;
  std::memcpy(&bx, &x, 4);
  std::memcpy(&by, &y, 4);
  return (static_cast<std::uint64_t>(bx) << 32) | by;
}
}  // namespace

void LevelBuilder_01::CreateDelauneyTriangulation() {
  std::vector<eng::DPoint>& input = graphBuffers_.input;
  std::vector<eng::Vec3>& midpoints = graphBuffers_.midpoints;
  input.clear();
  midpoints.clear();
  for (int id : mainRoomIDs) {
    eng::Vec3 m = roomAt(id).GetMidPoint();
    input.push_back({m.x, m.y});
    midpoints.push_back(m);
  }
  std::vector<std::array<int, 3>>& triangles = graphBuffers_.triangles;
  eng::delaunayTriangulate(input, triangles);

  // Position of the first midpoint equal to each point: equal midpoints map
  // to the first main room that has it. Compared as bit patterns.
  const int n = static_cast<int>(midpoints.size());
  std::vector<int>& firstOf = graphBuffers_.firstOf;
  firstOf.resize(static_cast<std::size_t>(n));
  // A few dozen main rooms compare pairwise; more go through a hash map.
  constexpr int kPairwise = 64;
  if (n <= kPairwise) {
    for (int i = 0; i < n; ++i) {
      const std::uint64_t key = pointKey(midpoints[static_cast<std::size_t>(i)].x, midpoints[static_cast<std::size_t>(i)].y);
      int j = 0;
      while (pointKey(midpoints[static_cast<std::size_t>(j)].x, midpoints[static_cast<std::size_t>(j)].y) != key) ++j;
      firstOf[static_cast<std::size_t>(i)] = j;
    }
  } else {
    std::unordered_map<std::uint64_t, int> firstAt;
    for (int i = 0; i < n; ++i) {
      const eng::Vec3& m = midpoints[static_cast<std::size_t>(i)];
      firstOf[static_cast<std::size_t>(i)] = firstAt.emplace(pointKey(m.x, m.y), i).first->second;
    }
  }

  // Each pair of first positions at most once: a bit row per position for a
  // few dozen main rooms, a hash set beyond. With the rows, every pair is
  // written at the end of the list and kept where its count advances: an
  // inner edge of the triangulation comes twice, and a branch on whether
  // this is the first time goes either way.
  static constexpr int kPairs[3][2] = {{2, 1}, {1, 0}, {0, 2}};
  auto lengthOf = [&](int p, int q) {
    const eng::Vec3& mp = midpoints[static_cast<std::size_t>(p)];
    const eng::Vec3& mq = midpoints[static_cast<std::size_t>(q)];
    const float dx = mp.x - mq.x, dy = mp.y - mq.y;
    return dx * dx + dy * dy;
  };
  auto idOf = [&](int position) { return mainRoomIDs[static_cast<std::size_t>(position)]; };
  if (n > kPairwise) {
    std::unordered_set<std::uint64_t> present;
    for (const auto& t : triangles)
      for (const auto& pq : kPairs) {
        const int p = t[static_cast<std::size_t>(pq[0])], q = t[static_cast<std::size_t>(pq[1])];
        const int fp = firstOf[static_cast<std::size_t>(p)], fq = firstOf[static_cast<std::size_t>(q)];
        if (present.insert(pairKey(fp, fq)).second) edges.emplace_back(idOf(fp), idOf(fq), lengthOf(p, q));
      }
    return;
  }
  std::uint64_t seenPairs[kPairwise];
  std::fill_n(seenPairs, n, 0);
  std::size_t count = edges.size();
  edges.resize(count + 3 * triangles.size());
  for (const auto& t : triangles)
    for (const auto& pq : kPairs) {
      const int p = t[static_cast<std::size_t>(pq[0])], q = t[static_cast<std::size_t>(pq[1])];
      const int fp = firstOf[static_cast<std::size_t>(p)], fq = firstOf[static_cast<std::size_t>(q)];
      // The smaller and the larger by arithmetic (the difference where fq
      // is the smaller, else 0): std::min and std::max made a branch that
      // goes either way at random.
      const int d = fq - fp, below = d & (d >> 31);
      const int lo = fp + below, hi = fq - below;
      const std::uint64_t bit = std::uint64_t(1) << hi;
      const bool first = !(seenPairs[lo] & bit);
      seenPairs[lo] |= bit;
      edges[count] = EdgeNode(idOf(fp), idOf(fq), lengthOf(p, q));
      count += first;
    }
  edges.resize(count);
}

namespace {
// Edges with a connected end come first, shortest first; then the others,
// shortest first. Stable, so equal keys keep their order and a seed gives
// the same tree everywhere.
struct EdgeOrder {
  const LevelBuilder_01& builder;
  bool touchesTree(const EdgeNode& e) const {
    return builder.roomAt(e.vertexA).connected || builder.roomAt(e.vertexB).connected;
  }
  bool operator()(const EdgeNode& l, const EdgeNode& r) const {
    bool cl = touchesTree(l), cr = touchesTree(r);
    if (cl != cr) return cl;
    return l.length < r.length;
  }
};
}  // namespace

namespace {
// Up to this many edges (the triangulation of about twenty main rooms)
// SortEdges places each edge by counting; beyond, it sorts.
constexpr std::size_t kRankSortMax = 64;
}  // namespace

void LevelBuilder_01::SortEdges() {
  // EdgeOrder's stable sort, through keys that are all different and so
  // give the same order unstably: the group (a connected end or not), the
  // length as its bit pattern (non-negative floats order as their bits) and
  // the edge's position. The ends of an edge are looked up once, not at each
  // comparison, and no merge buffer is allocated at every sort.
  std::vector<std::uint64_t>& keys = treeBuffers_.keys;
  std::vector<EdgeNode>& sorted = treeBuffers_.sorted;
  const std::size_t n = edges.size();
  keys.resize(n);
  bool plain = n < (std::size_t(1) << 31);
  const EdgeOrder order{*this};
  for (std::size_t i = 0; i < n; ++i) {
    std::uint32_t bits;
    std::memcpy(&bits, &edges[i].length, 4);
    plain &= bits <= 0x7f800000u;  // from +0 to +infinity: no sign, no NaN
    keys[i] = (std::uint64_t(!order.touchesTree(edges[i])) << 63) | (std::uint64_t(bits) << 31) | i;
  }
  if (!plain) {
    std::stable_sort(edges.begin(), edges.end(), order);
    return;
  }
  sorted.resize(n);
  if (n <= kRankSortMax) {
    // The keys are all different, so each edge's place is the number of
    // keys below its own: compares without a branch (a sort's branches go
    // either way at random on a few dozen keys), done two at a time.
    for (std::size_t i = 0; i < n; ++i) {
      const std::uint64_t key = keys[i];
      std::size_t below = 0;
      for (std::size_t j = 0; j < n; ++j) below += keys[j] < key;
      sorted[below] = edges[i];
    }
  } else {
    std::sort(keys.begin(), keys.end());
    for (std::size_t i = 0; i < n; ++i) sorted[i] = edges[keys[i] & 0x7fffffffu];
  }
  edges.swap(sorted);
}

namespace {
// The spanning tree on bit sets, for up to 64 edges between two different
// rooms each, with ids below 64, plain lengths (no sign, no NaN), and no
// edge with both ends in the tree at the start; false, with nothing
// changed, for any other list.
//
// The list that the tree takes its edges from is, at every step, the front
// (edges with an end in the tree) followed by the rest (edges with none).
// A stable re-sort keeps equal lengths in the order they stood in, and edges
// join the front after those already there, so the front is ordered by
// length, then by the step at which the edge joined it (the first front at
// step 0), then by its position in the triangulation's list; the rest by
// length, then position. That order is the order of the key (length bits,
// step, position): the tree edge is the front's smallest key, the front's
// edges that now have both ends in the tree become loop candidates from the
// largest key down (the list is scanned from its back), and the rest's
// edges at the room the tree edge brings in join the front. No list is
// sorted, merged or moved.
bool growTreeOnBits(std::vector<Room>& rooms, std::vector<EdgeNode>& edges, std::vector<EdgeNode>& tree,
                    std::vector<EdgeNode>& candidates) {
  constexpr std::size_t kMax = 64;
  constexpr int kPositionBits = 6, kStepBits = 7;  // a position below 64, a step of at most 64
  const std::size_t n = edges.size();
  if (n > kMax || rooms.size() > kMax) return false;
  std::uint64_t key[kMax], ends[kMax], edgesAt[kMax];
  std::uint64_t inTree = 0;
  for (std::size_t r = 0; r < rooms.size(); ++r) {
    inTree |= std::uint64_t(rooms[r].connected) << r;
    edgesAt[r] = 0;
  }
  std::uint64_t front = 0;
  bool fits = true;
  for (std::size_t i = 0; i < n; ++i) {
    const EdgeNode& e = edges[i];
    const auto a = static_cast<std::uint32_t>(e.vertexA), b = static_cast<std::uint32_t>(e.vertexB);
    // edgesAt is cleared for the rooms there are only: a list with an end
    // past them is refused before that end's entry is read.
    if ((a >= rooms.size()) | (b >= rooms.size())) return false;
    std::uint32_t bits;
    std::memcpy(&bits, &e.length, 4);
    fits &= (bits <= 0x7f800000u) & (a != b);
    key[i] = (std::uint64_t(bits) << (kStepBits + kPositionBits)) | i;
    ends[i] = (std::uint64_t(1) << a) | (std::uint64_t(1) << b);
    edgesAt[a] |= std::uint64_t(1) << i;
    edgesAt[b] |= std::uint64_t(1) << i;
    front |= std::uint64_t((ends[i] & inTree) != 0) << i;
    fits &= (ends[i] & inTree) != ends[i];
  }
  if (!fits) return false;
  std::uint64_t rest = (n == kMax ? ~std::uint64_t(0) : (std::uint64_t(1) << n) - 1) & ~front;
  candidates.clear();
  auto smallest = [&](std::uint64_t set) {
    std::uint64_t best = ~std::uint64_t(0);
    for (; set; set &= set - 1) best = std::min(best, key[std::countr_zero(set)]);
    return static_cast<std::size_t>(best & (kMax - 1));
  };
  auto largest = [&](std::uint64_t set) {
    std::uint64_t best = 0;
    for (; set; set &= set - 1) best = std::max(best, key[std::countr_zero(set)]);
    return static_cast<std::size_t>(best & (kMax - 1));
  };
  for (std::uint64_t step = 1; front; ++step) {
    const std::size_t t = smallest(front);
    tree.push_back(edges[t]);
    rooms[static_cast<std::size_t>(edges[t].vertexA)].SetConnected();
    rooms[static_cast<std::size_t>(edges[t].vertexB)].SetConnected();
    // Every front edge has one end in the tree, so the tree edge brings in
    // one room, and the front edges at it now have both ends in.
    const std::uint64_t atNewcomer = edgesAt[std::countr_zero(ends[t] & ~inTree)];
    inTree |= ends[t];
    front &= ~(std::uint64_t(1) << t);
    std::uint64_t leaving = front & atNewcomer;
    front &= ~leaving;
    while (leaving) {
      const std::size_t k = largest(leaving);
      candidates.push_back(edges[k]);
      leaving &= ~(std::uint64_t(1) << k);
    }
    const std::uint64_t joined = rest & atNewcomer;
    rest &= ~joined;
    front |= joined;
    for (std::uint64_t set = joined; set; set &= set - 1) key[std::countr_zero(set)] |= step << kPositionBits;
  }
  // What is left in the list (only where the graph falls apart): the rest,
  // in key order.
  std::uint64_t order[kMax];
  std::size_t left = 0;
  for (std::uint64_t set = rest; set; set &= set - 1) order[left++] = key[std::countr_zero(set)];
  std::sort(order, order + left);
  EdgeNode kept[kMax];
  for (std::size_t i = 0; i < left; ++i) kept[i] = edges[order[i] & (kMax - 1)];
  edges.assign(kept, kept + left);
  return true;
}
}  // namespace

void LevelBuilder_01::CreateExtendedMinimumSpanningTree() {
  roomAt(randomMainRoom()).SetConnected();
  std::vector<EdgeNode>& candidates = treeBuffers_.candidates;
  if (!growTreeOnBits(roomList, edges, minimumSpanningTree, candidates)) growTreeOnLists();
  addLoopEdges();
}

void LevelBuilder_01::growTreeOnLists() {
  auto connected = [&](int v) { return roomAt(v).connected; };
  SortEdges();

  // The sorted list is kept as its two groups: the front (edges with an end
  // in the tree, by length) and the rest (no end in the tree, by length),
  // the list being the front followed by the rest. A tree edge (the first
  // of the front) brings in at most one room, the newcomer, so:
  // - only front edges can leave the list (both ends in the tree); all but
  //   the tree edge become loop candidates, the last first (the list is
  //   scanned from the back);
  // - the rest edges at the newcomer join the front, and no other edge
  //   changes group. A stable sort of the list then equals a stable merge
  //   of the front that stays with the joining edges (the front's first on
  //   equal lengths), followed by the rest that stays, in order.
  // The rest is scanned without looking up any room. The lists are filled
  // without branches on which ends are in the tree (a coin toss edge by
  // edge): each edge is written at the end of every list it might join and
  // kept where its count advances. None holds more than the edges there
  // are at the start, so they are sized once.
  std::vector<EdgeNode>& candidates = treeBuffers_.candidates;
  std::vector<EdgeNode>& leaving = treeBuffers_.leaving;
  std::vector<EdgeNode>& front = treeBuffers_.front;
  std::vector<EdgeNode>& spare = treeBuffers_.sorted;
  std::vector<EdgeNode>& joined = treeBuffers_.joined;
  std::vector<EdgeNode>& rest = treeBuffers_.rest;
  const std::size_t allEdges = edges.size();
  for (std::vector<EdgeNode>* list : {&candidates, &leaving, &front, &spare, &joined, &rest})
    if (list->size() < allEdges) list->resize(allEdges);
  std::size_t nFront = 0;
  while (nFront < allEdges && (connected(edges[nFront].vertexA) || connected(edges[nFront].vertexB))) ++nFront;
  std::copy(edges.begin(), edges.begin() + static_cast<std::ptrdiff_t>(nFront), front.begin());
  std::copy(edges.begin() + static_cast<std::ptrdiff_t>(nFront), edges.end(), rest.begin());
  std::size_t nRest = allEdges - nFront;
  std::size_t loops = 0;
  // An empty front leaves the rest's first edge at the head: no end in the tree.
  while (nFront > 0) {
    const EdgeNode e = front[0];
    const bool aIn = connected(e.vertexA), bIn = connected(e.vertexB);
    minimumSpanningTree.push_back(e);
    const int newcomer = aIn && bIn ? -1 : (aIn ? e.vertexB : e.vertexA);
    roomAt(e.vertexA).SetConnected();
    roomAt(e.vertexB).SetConnected();

    std::size_t nLeaving = 0, nKept = 0;
    for (std::size_t i = 1; i < nFront; ++i) {
      const EdgeNode c = front[i];
      const bool both = connected(c.vertexA) & connected(c.vertexB);
      leaving[nLeaving] = c;
      nLeaving += both;
      front[nKept] = c;  // in place: nKept < i
      nKept += !both;
    }
    for (std::size_t k = nLeaving; k-- > 0;) candidates[loops++] = leaving[k];
    std::size_t nJoined = 0, nStay = 0;
    for (std::size_t i = 0; i < nRest; ++i) {
      const EdgeNode c = rest[i];
      const bool joins = (c.vertexA == newcomer) | (c.vertexB == newcomer);
      joined[nJoined] = c;
      nJoined += joins;
      rest[nStay] = c;  // in place: nStay <= i
      nStay += !joins;
    }
    nRest = nStay;

    // Merged without a branch on which list gives the next edge.
    EdgeNode* out = spare.data();
    const EdgeNode* const kept = front.data();
    std::size_t k = 0, j = 0;
    while (k < nKept && j < nJoined) {
      const bool takeJoined = joined[j].length < kept[k].length;
      const EdgeNode* const from[2] = {kept + k, joined.data() + j};
      *out++ = *from[takeJoined];
      j += takeJoined;
      k += !takeJoined;
    }
    out = std::copy(kept + k, kept + nKept, out);
    out = std::copy(joined.begin() + static_cast<std::ptrdiff_t>(j),
                    joined.begin() + static_cast<std::ptrdiff_t>(nJoined), out);
    nFront = static_cast<std::size_t>(out - spare.data());
    front.swap(spare);
  }
  // What the loop leaves: the list, front then rest (empty when the tree took every edge).
  edges.resize(nFront + nRest);
  std::copy(front.begin(), front.begin() + static_cast<std::ptrdiff_t>(nFront), edges.begin());
  std::copy(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(nRest),
            edges.begin() + static_cast<std::ptrdiff_t>(nFront));
  candidates.resize(loops);
}

void LevelBuilder_01::addLoopEdges() {
  std::vector<EdgeNode>& candidates = treeBuffers_.candidates;
  const int extra = static_cast<int>(
      std::ceil(manager().percentageCyclical / 100.0f * static_cast<float>(candidates.size())));
  for (int k = 0; k < extra && !candidates.empty(); ++k) {
    int pick = eng::random().range(0, static_cast<int>(candidates.size()));
    minimumSpanningTree.push_back(candidates[static_cast<std::size_t>(pick)]);
    candidates.erase(candidates.begin() + pick);
  }
}

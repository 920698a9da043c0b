// The room graph: Delaunay triangulation of the main-room midpoints, a
// spanning tree grown from a random main room, and extra loop edges.
#include <algorithm>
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
  const auto triangles = eng::delaunayTriangulate(input);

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
      const int lo = std::min(fp, fq), hi = std::max(fp, fq);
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

void LevelBuilder_01::CreateExtendedMinimumSpanningTree() {
  auto connected = [&](int v) { return roomAt(v).connected; };
  roomAt(randomMainRoom()).SetConnected();
  SortEdges();

  // Buffers kept between attempts.
  std::vector<EdgeNode>& candidates = treeBuffers_.candidates;
  std::vector<EdgeNode>& leaving = treeBuffers_.leaving;
  std::vector<EdgeNode>& keptOld = treeBuffers_.keptOld;
  std::vector<EdgeNode>& joined = treeBuffers_.joined;
  std::vector<EdgeNode>& rest = treeBuffers_.rest;
  // The lists below are filled without branches on which ends are in the
  // tree (a coin toss edge by edge): each edge is written at the end of
  // every list it might join and kept where its count advances. None holds
  // more than the edges there are at the start (an edge becomes a loop
  // candidate once, when it leaves the list), so they are sized once. The
  // sorted list itself moves between `edges` and a spare of the same size.
  const std::size_t allEdges = edges.size();
  std::vector<EdgeNode>& spare = treeBuffers_.sorted;
  for (std::vector<EdgeNode>* list : {&candidates, &leaving, &keptOld, &joined, &rest, &spare})
    if (list->size() < allEdges) list->resize(allEdges);
  std::vector<EdgeNode>* list = &edges;
  std::vector<EdgeNode>* next = &spare;
  std::size_t count = allEdges;
  std::size_t loops = 0;
  while (count > 0) {
    const EdgeNode* const in = list->data();
    const EdgeNode e = in[0];
    const bool aIn = connected(e.vertexA), bIn = connected(e.vertexB);
    if (!aIn && !bIn) break;
    minimumSpanningTree.push_back(e);
    const int newcomer = aIn && bIn ? -1 : (aIn ? e.vertexB : e.vertexA);
    roomAt(e.vertexA).SetConnected();
    roomAt(e.vertexB).SetConnected();

    // One pass sorts the other edges out. Those now inside the tree leave
    // the list; all but the chosen edge become loop candidates, the last
    // first (the list scanned from the back). Of the rest only the edges at
    // the newcomer change their key (they join the front group), so a
    // stable sort of the list equals a stable merge of the front group with
    // those edges, followed by the unchanged rest.
    std::size_t nLeaving = 0, nKept = 0, nJoined = 0, nRest = 0;
    for (std::size_t i = 1; i < count; ++i) {
      const EdgeNode& c = in[i];
      const bool ca = connected(c.vertexA), cb = connected(c.vertexB);
      const bool oneEnd = ca != cb;
      const bool before = (ca & (c.vertexA != newcomer)) | (cb & (c.vertexB != newcomer));
      leaving[nLeaving] = c;
      nLeaving += ca & cb;
      rest[nRest] = c;
      nRest += !(ca | cb);
      keptOld[nKept] = c;
      nKept += oneEnd & before;
      joined[nJoined] = c;
      nJoined += oneEnd & !before;
    }
    for (std::size_t k = nLeaving; k-- > 0;) candidates[loops++] = leaving[k];

    EdgeNode* out = next->data();
    std::size_t k = 0, j = 0;
    while (k < nKept && j < nJoined) {
      // Equal lengths keep the front group's edge first, as the stable sort.
      const bool takeJoined = joined[j].length < keptOld[k].length;
      *out++ = takeJoined ? joined[j] : keptOld[k];
      j += takeJoined;
      k += !takeJoined;
    }
    out = std::copy(keptOld.begin() + static_cast<std::ptrdiff_t>(k),
                    keptOld.begin() + static_cast<std::ptrdiff_t>(nKept), out);
    out = std::copy(joined.begin() + static_cast<std::ptrdiff_t>(j),
                    joined.begin() + static_cast<std::ptrdiff_t>(nJoined), out);
    std::copy(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(nRest), out);
    count = nKept + nJoined + nRest;
    std::swap(list, next);
  }
  if (list != &edges) edges.swap(spare);
  edges.resize(count);
  candidates.resize(loops);

  const int extra = static_cast<int>(
      std::ceil(manager().percentageCyclical / 100.0f * static_cast<float>(candidates.size())));
  for (int k = 0; k < extra && !candidates.empty(); ++k) {
    int pick = eng::random().range(0, static_cast<int>(candidates.size()));
    minimumSpanningTree.push_back(candidates[static_cast<std::size_t>(pick)]);
    candidates.erase(candidates.begin() + pick);
  }
}

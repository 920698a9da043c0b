// Room scattering, separation and the choice of main rooms.
#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/math/Rounding.h"
#include "engine/physics/BoxCollider2D.h"
#include "generation/DiscCell.h"
#include "generation/LevelBuilder_01.h"
#include "generation/LevelManager.h"
#include "generation/PushDirection.h"
#include "generation/RoomSides.h"
#include "generation/WordSeparation.h"

void LevelBuilder_01::CreateRoomColliderObjects() {
  LevelManager& lm = manager();
  meanWidth = 0;
  meanBreadth = 0;
  roomList.reserve(static_cast<std::size_t>(std::max(0, lm.numberOfRooms)));
  eng::Random& rng = eng::random();
  for (int id = 0; id < lm.numberOfRooms; ++id) {
    const Coord position = generation::discCell(rng, static_cast<float>(lm.numberOfRooms));
    int breadth = rng.range(lm.minRoomSize, lm.maxRoomSize + 1);
    int width = rng.range(lm.minRoomSize, lm.maxRoomSize + 1);
    roomList.emplace_back(id, position, breadth, width, false);
    meanWidth += static_cast<float>(width);
    meanBreadth += static_cast<float>(breadth);
    if (markerObjects) roomColliders.push_back(&roomList.back().CreateRoomCollider(transform()));
    roomPositions.emplace_back(static_cast<float>(position.x), static_cast<float>(position.y), 0.0f);
  }
  meanWidth /= static_cast<float>(lm.numberOfRooms);
  meanBreadth /= static_cast<float>(lm.numberOfRooms);
}

namespace {
eng::Vec2 awayFrom(const Room& a, const Room& b) {
  return generation::awayFrom(a.position.x, a.position.y, b.position.x, b.position.y);
}
}  // namespace

void LevelBuilder_01::applyPush(int a, eng::Vec2 push) {
  eng::Vec3& rp = roomPositions[static_cast<std::size_t>(a)];
  const eng::Vec3 before = rp;
  rp += eng::Vec3(push.x, push.y, 0.0f);
  if (!(rp == before)) positionsChanged_ = true;
  roomAt(a).SetPosition(eng::roundToInt(rp.x), eng::roundToInt(rp.y));
}

// Which rooms overlap which, kept up to date as rooms move: row a holds a
// bit for every room that overlaps room a. A pass reads a room's row instead
// of testing it against every other room, and only a room that moved is
// tested again (against all, four at a time where the machine can), its row
// renewed and its bit flipped in the rows of the rooms whose overlap with it
// changed. The overlapping rooms are summed in index order, as before.
struct LevelBuilder_01::RoomBounds {
  RoomSides sides;
  std::vector<std::uint64_t> rows;  // n rows of `words` words each
  std::vector<std::uint64_t> fresh;  // one row, being computed
  std::size_t n = 0, words = 0;

  void reset(const std::vector<Room>& rooms, std::size_t count) {
    n = count;
    words = (n + 63) / 64;
    sides.reset(n);
    rows.assign(n * words, 0);
    fresh.assign(words, 0);
    for (std::size_t i = 0; i < n; ++i) set(i, rooms[i]);
    for (std::size_t i = 0; i < n; ++i) refresh(i);
  }
  void set(std::size_t i, const Room& r) { sides.set(i, r); }
  // Room i against every other room, as Room::Intersects, into `fresh`.
  void overlaps(std::size_t i) {
    std::fill(fresh.begin(), fresh.end(), 0);
    sides.overlapsInto(i, fresh.data());
    fresh[i / 64] &= ~(std::uint64_t(1) << (i % 64));
  }
  void refresh(std::size_t i) {
    overlaps(i);
    std::uint64_t* row = &rows[i * words];
    const std::uint64_t own = std::uint64_t(1) << (i % 64);
    for (std::size_t w = 0; w < words; ++w) {
      for (std::uint64_t changed = row[w] ^ fresh[w]; changed; changed &= changed - 1) {
        const std::size_t k = w * 64 + static_cast<std::size_t>(std::countr_zero(changed));
        rows[k * words + i / 64] ^= own;
      }
      row[w] = fresh[w];
    }
  }
};

LevelBuilder_01::LevelBuilder_01() : bounds_(std::make_unique<RoomBounds>()) {}
LevelBuilder_01::~LevelBuilder_01() = default;

void LevelBuilder_01::separatePlain(int n, bool& moved) {
  // A room that overlaps nothing gets no push: its unrounded position stays,
  // and it keeps the cell it rounds to, which it holds already. So only the
  // overlapping rooms are visited, in index order, each as its overlaps stand
  // when its turn comes (the rooms before it in the pass may have moved).
  RoomBounds& bounds = *bounds_;
  const auto count = static_cast<std::size_t>(n);
  for (std::size_t a = 0; a < count; ++a) {
    const std::uint64_t* row = &bounds.rows[a * bounds.words];
    bool overlapping = false;
    for (std::size_t w = 0; w < bounds.words && !overlapping; ++w) overlapping = row[w] != 0;
    if (overlapping) pushApart(a, moved);
  }
}

void LevelBuilder_01::pushApart(std::size_t a, bool& moved) {
  RoomBounds& bounds = *bounds_;
  const std::uint64_t* row = &bounds.rows[a * bounds.words];
  eng::Vec2 push(0, 0);
  const Room& ra = roomList[a];
  for (std::size_t w = 0; w < bounds.words; ++w)
    for (std::uint64_t bits = row[w]; bits; bits &= bits - 1) {
      const std::size_t b = w * 64 + static_cast<std::size_t>(std::countr_zero(bits));
      push += awayFrom(ra, roomList[b]);
    }
  moved = true;
  const Coord before = ra.position;
  applyPush(static_cast<int>(a), push);
  if (!(ra.position == before)) {
    bounds.set(a, ra);
    bounds.refresh(a);
  }
}

// Buckets of a uniform grid over layout space. Every room is listed in each
// bucket its rectangle covers; a bucket is at least as large as any room, so a
// room covers at most four.
class RoomIndex {
 public:
  RoomIndex(const std::vector<Room>& rooms, int n, int cell) : rooms_(rooms), cell_(std::max(1, cell)) {
    buckets_.reserve(static_cast<std::size_t>(n) * 4);
    for (int i = 0; i < n; ++i) insert(i);
    seen_.assign(static_cast<std::size_t>(n), 0);
  }

  void insert(int i) { forBuckets(rooms_[static_cast<std::size_t>(i)], [&](std::vector<int>& b) { b.push_back(i); }); }
  // Removes room i as it stood at `at` (its buckets only change when it moves).
  void remove(int i, Coord at) {
    Room r = rooms_[static_cast<std::size_t>(i)];
    r.position = at;
    forBuckets(r, [&](std::vector<int>& b) {
      auto it = std::find(b.begin(), b.end(), i);
      *it = b.back();
      b.pop_back();
    });
  }

  // The rooms other than a that overlap room a, ascending.
  const std::vector<int>& overlapping(int a) {
    ++stamp_;
    found_.clear();
    const Room& ra = rooms_[static_cast<std::size_t>(a)];
    forBuckets(ra, [&](std::vector<int>& bucket) {
      for (int b : bucket) {
        if (b == a || seen_[static_cast<std::size_t>(b)] == stamp_) continue;
        seen_[static_cast<std::size_t>(b)] = stamp_;
        if (Room::Intersects(ra, rooms_[static_cast<std::size_t>(b)])) found_.push_back(b);
      }
    });
    std::sort(found_.begin(), found_.end());
    return found_;
  }

 private:
  static std::int64_t key(std::int64_t bx, std::int64_t by) { return (bx << 32) ^ (by & 0xffffffff); }
  int bucketOf(int v) const { return static_cast<int>(std::floor(static_cast<double>(v) / cell_)); }

  template <class F>
  void forBuckets(const Room& r, F&& f) {
    int bx0 = bucketOf(r.position.x), bx1 = bucketOf(r.position.x + std::max(r.width, 1) - 1);
    int by0 = bucketOf(r.position.y), by1 = bucketOf(r.position.y + std::max(r.breadth, 1) - 1);
    for (int bx = bx0; bx <= bx1; ++bx)
      for (int by = by0; by <= by1; ++by) f(buckets_[key(bx, by)]);
  }

  const std::vector<Room>& rooms_;
  int cell_;
  std::unordered_map<std::int64_t, std::vector<int>> buckets_;
  std::vector<std::uint32_t> seen_;
  std::uint32_t stamp_ = 0;
  std::vector<int> found_;
};

void LevelBuilder_01::separateIndexed(RoomIndex& index, int n, bool& moved) {
  for (int a = 0; a < n; ++a) {
    eng::Vec2 push(0, 0);
    const Room& ra = roomAt(a);
    for (int b : index.overlapping(a)) {
      push += awayFrom(ra, roomAt(b));
      moved = true;
    }
    const Coord before = ra.position;
    index.remove(a, before);
    applyPush(a, push);
    index.insert(a);
  }
}

void LevelBuilder_01::placeRoomMarkers() {
  // The markers follow their rooms (nothing reads them during separation).
  // Their world positions go through the builder's inverse placement, made
  // once here instead of once per marker as setPosition would; a marker
  // whose parent is not the builder (moved by a caller) takes setPosition.
  if (roomColliders.empty()) return;  // no marker objects
  const eng::Mat4 toBuilder = transform().worldToLocal();
  for (int a = 0; a < static_cast<int>(roomColliders.size()); ++a) {
    const Room& r = roomAt(a);
    eng::Transform& marker = roomColliders[static_cast<std::size_t>(a)]->transform();
    const eng::Vec3 world{static_cast<float>(r.position.x), static_cast<float>(r.position.y), 0.0f};
    if (marker.parent() == &transform())
      marker.setLocalPosition(toBuilder.transformPoint(world));
    else
      marker.setPosition(world);
  }
}

void LevelBuilder_01::MoveRoomCollidersApart() {
  const int n = static_cast<int>(roomList.size());
  // Small levels take overlap rows of one word, larger ones the index (or,
  // when asked, rows of several words); all visit the overlapping rooms in
  // index order, so the sums are the same.
  std::unique_ptr<RoomIndex> index;
  std::optional<generation::WordRooms> words;
  if (useSpatialIndex && n > kIndexThreshold) {
    int cell = 1;
    for (int i = 0; i < n; ++i)
      cell = std::max({cell, roomAt(i).width, roomAt(i).breadth});
    index = std::make_unique<RoomIndex>(roomList, n, cell);
  } else if (generation::WordRooms::fits(roomList, roomPositions)) {
    words.emplace(roomList, roomPositions);
  } else {
    bounds_->reset(roomList, static_cast<std::size_t>(std::max(n, 0)));
  }
  int pass = 0;
  bool moved = false;
  for (;;) {
    ++pass;
    moved = false;
    if (n < 1) break;
    positionsChanged_ = false;
    if (words)
      moved = words->pass(positionsChanged_);
    else if (index)
      separateIndexed(*index, n, moved);
    else
      separatePlain(n, moved);
    if (pass >= kSeparationPassLimit || !moved) break;
    // Overlaps remain but no room moved (rooms on the same corner push each
    // other by zero): every later pass would repeat this one exactly, so the
    // loop would end at its limit with this same state.
    if (!positionsChanged_) {
      pass = kSeparationPassLimit;
      break;
    }
  }
  if (words) words->writeBack(roomList, roomPositions);
  placeRoomMarkers();
  separationPasses_ = pass;
  separationMoved_ = moved;
  // Written into a buffer: joined as strings, the line took three allocations a level.
  char line[32];
  const std::string_view head = moved ? "True -- Count:" : "False -- Count:";
  head.copy(line, head.size());
  const char* end = std::to_chars(line + head.size(), line + sizeof line, pass).ptr;
  eng::logLine(std::string_view(line, static_cast<std::size_t>(end - line)));
}

namespace {
// The main-room threshold starts at this factor of the mean room size,
// shrinks by the other each pass, and is 1 on the last pass; no more main
// rooms are taken than the wanted number times the first factor.
constexpr float kMainRoomFirstFactor = 1.25f;
constexpr float kMainRoomShrink = 0.9f;
}  // namespace

float LevelBuilder_01::MainRoomFactor(int pass) {
  // In single precision, multiplied pass by pass.
  if (pass >= kMainRoomPasses) return 1.0f;
  float factor = kMainRoomFirstFactor;
  for (int p = 1; p < pass; ++p) factor *= kMainRoomShrink;
  return factor;
}

void LevelBuilder_01::FindMainRooms() {
  LevelManager& lm = manager();
  const int wanted = static_cast<int>(std::floor(lm.percentageMainRooms / 100.0f * static_cast<float>(lm.numberOfRooms)));
  const float cap = static_cast<float>(wanted) * kMainRoomFirstFactor;
  // The cap as a count: taken < limit exactly when float(taken) < cap, for
  // every count the loop below reaches (0 to numberOfRooms). The float test
  // on the running count was a chain of conversions and compares from room
  // to room; the integer one is a single compare.
  const int n = std::max(0, lm.numberOfRooms);
  int limit = cap > 0 ? static_cast<int>(std::min(std::ceil(static_cast<double>(cap)), n + 1.0)) : 0;
  while (limit > 0 && !(static_cast<float>(limit - 1) < cap)) --limit;
  while (limit <= n && static_cast<float>(limit) < cap) ++limit;
  int passes = 0;
  if (n <= 64 && static_cast<std::size_t>(n) <= roomList.size()) {
    // Each pass as a set of bits: every room tested on its own (no count to
    // wait for from room to room), the first `limit` kept, and the list
    // written once from the last pass's set.
    // Padded to a multiple of four with NaN, which no threshold admits.
    alignas(16) float widths[64], breadths[64];
    for (int i = 0; i < n; ++i) {
      widths[i] = static_cast<float>(roomAt(i).width);
      breadths[i] = static_cast<float>(roomAt(i).breadth);
    }
    for (int i = n; i % 4 != 0; ++i) widths[i] = breadths[i] = std::numeric_limits<float>::quiet_NaN();
    std::uint64_t chosen = 0;
    int size = static_cast<int>(mainRoomIDs.size());
    while (size < wanted && passes < kMainRoomPasses) {
      ++passes;
      const float factor = MainRoomFactor(passes);
      const float tw = factor * meanWidth;
      const float tb = factor * meanBreadth;
      std::uint64_t large = 0;
#if defined(__SSE2__)
      const __m128 vw = _mm_set1_ps(tw), vb = _mm_set1_ps(tb);
      for (int i = 0; i < n; i += 4) {
        const __m128 both = _mm_and_ps(_mm_cmpge_ps(_mm_load_ps(widths + i), vw), _mm_cmpge_ps(_mm_load_ps(breadths + i), vb));
        large |= std::uint64_t(_mm_movemask_ps(both)) << i;
      }
#else
      for (int i = 0; i < n; ++i) large |= std::uint64_t((widths[i] >= tw) & (breadths[i] >= tb)) << i;
#endif
      while (std::popcount(large) > limit) large &= ~(std::uint64_t(1) << (63 - std::countl_zero(large)));
      chosen = large;
      size = std::popcount(large);
    }
    if (passes > 0) {
      mainRoomIDs.clear();
      for (; chosen; chosen &= chosen - 1) mainRoomIDs.push_back(std::countr_zero(chosen));
    }
    return;
  }
  while (static_cast<int>(mainRoomIDs.size()) < wanted && passes < kMainRoomPasses) {
    ++passes;
    const float factor = MainRoomFactor(passes);
    const float tw = factor * meanWidth;
    const float tb = factor * meanBreadth;
    // Every room is written at the end and kept by advancing the count,
    // without a branch on the sizes, which vary from room to room at random.
    mainRoomIDs.resize(static_cast<std::size_t>(n));
    int taken = 0;
    for (int index = 0; index < n; ++index) {
      const Room& room = roomAt(index);
      mainRoomIDs[static_cast<std::size_t>(taken)] = index;
      taken += (static_cast<float>(room.width) >= tw) & (static_cast<float>(room.breadth) >= tb) & (taken < limit);
    }
    mainRoomIDs.resize(static_cast<std::size_t>(taken));
  }
}

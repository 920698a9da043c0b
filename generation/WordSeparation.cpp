// Separation passes over up to 64 rooms on words of overlap bits.
#include "generation/WordSeparation.h"

#include <bit>
#include <cmath>
#include <limits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/math/Rounding.h"
#include "generation/PushDirection.h"

namespace generation {
namespace {
constexpr std::uint64_t bit(std::size_t i) { return std::uint64_t(1) << i; }
#if defined(__SSE2__)
__m128i at(const std::int16_t* v, std::size_t k) { return _mm_load_si128(reinterpret_cast<const __m128i*>(v + k)); }
#endif
}  // namespace

WordRooms::WordRooms(const std::vector<Room>& rooms, const std::vector<eng::Vec3>& positions) : n_(rooms.size()) {
  for (std::size_t i = 0; i < n_; ++i) {
    x_[i] = rooms[i].position.x;
    y_[i] = rooms[i].position.y;
    w_[i] = rooms[i].width;
    h_[i] = rooms[i].breadth;
    fx_[i] = positions[i].x;
    fy_[i] = positions[i].y;
    // A push adds 0 to z, which leaves every z but NaN equal to itself.
    nanZ_ |= Bits(std::isnan(positions[i].z)) << i;
    narrow_ = narrow_ && fitsNarrow(i);
  }
  for (std::size_t i = n_; i < kMaxRooms; ++i) {
    // Padding that overlaps nothing: its right and top below every left and bottom.
    left_[i] = bottom_[i] = std::numeric_limits<std::int16_t>::max();
    right_[i] = top_[i] = std::numeric_limits<std::int16_t>::min();
  }
  if (narrow_) {
    for (std::size_t i = 0; i < n_; ++i) setNarrow(i);
  } else {
    widen();
  }
  for (std::size_t i = 0; i < n_; ++i) {
    rows_[i] = overlaps(i) & ~bit(i);
    overlapping_ |= Bits(rows_[i] != 0) << i;
  }
}

bool WordRooms::pass(bool& changed) {
  // A room that overlaps nothing gets no push: its unrounded position stays,
  // and it keeps the cell it rounds to, which it holds already.
  // The next room is the first overlapping one after the room pushed, as the
  // push leaves them. It nearly always is the one that came first before
  // the push, so that room is taken on a branch that the processor guesses:
  // its push can start before the last one has renewed the rows.
  if (!overlapping_) return false;
  auto a = static_cast<std::size_t>(std::countr_zero(overlapping_));
  for (;;) {
    const Bits after = ~((Bits(2) << a) - 1);  // 2 << 63 is 0: nothing after room 63
    const Bits before = overlapping_ & after;
    const auto guess = static_cast<std::size_t>(std::countr_zero(before));
    push(a, changed);
    const Bits now = overlapping_ & after;
    if ((now & (~now + 1)) == (before & (~before + 1))) [[likely]] {
      if (!before) break;
      a = guess;
    } else {
      if (!now) break;
      a = static_cast<std::size_t>(std::countr_zero(now));
    }
  }
  return true;
}

void WordRooms::writeBack(std::vector<Room>& rooms, std::vector<eng::Vec3>& positions) const {
  for (std::size_t i = 0; i < n_; ++i) {
    rooms[i].position = Coord(x_[i], y_[i]);
    positions[i].x = fx_[i];
    positions[i].y = fy_[i];
    if (pushed_ & bit(i)) positions[i].z += 0.0f;
  }
}

void WordRooms::push(std::size_t a, bool& changed) {
  const int ax = x_[a], ay = y_[a];
  float px = 0.0f, py = 0.0f;
  for (Bits others = rows_[a]; others; others &= others - 1) {
    const auto b = static_cast<std::size_t>(std::countr_zero(others));
    const int dx = ax - x_[b], dy = ay - y_[b];
    // Narrow cells are exact in floats, so the offset alone decides whether
    // the table holds the direction.
    const bool near = narrow_ && static_cast<unsigned>(dx + kNearOffset) <= 2 * kNearOffset &&
                      static_cast<unsigned>(dy + kNearOffset) <= 2 * kNearOffset;
    const eng::Vec2 d = near ? kNearDirections.of[dx + kNearOffset][dy + kNearOffset] : awayFrom(ax, ay, x_[b], y_[b]);
    px += d.x;
    py += d.y;
  }
  const float nx = fx_[a] + px, ny = fy_[a] + py;
  changed |= (nx != fx_[a]) | (ny != fy_[a]) | ((nanZ_ & bit(a)) != 0);
  fx_[a] = nx;
  fy_[a] = ny;
  pushed_ |= bit(a);
  const int cx = eng::roundToInt(nx), cy = eng::roundToInt(ny);
  // One test of both: as two branches, the first (x changed or not) goes
  // either way at random, where both together nearly always changed.
  if (((cx ^ ax) | (cy ^ ay)) != 0) {
    x_[a] = cx;
    y_[a] = cy;
    moved(a);
  }
}

void WordRooms::moved(std::size_t a) {
  const Bits own = bit(a);
  Bits now = 0;
  if (narrow_ && fitsNarrow(a)) {
    // Tested before its new sides are stored (its own answer is dropped):
    // the vector loads that cover a side just stored would wait for it.
    const auto l = static_cast<std::int16_t>(x_[a]), r = static_cast<std::int16_t>(x_[a] + w_[a]);
    const auto b = static_cast<std::int16_t>(y_[a]), t = static_cast<std::int16_t>(y_[a] + h_[a]);
    now = overlapsNarrow(l, r, b, t) & ~own;
    setNarrow(a);
  } else {
    if (narrow_)
      widen();
    else
      setWide(a);
    now = overlaps(a) & ~own;
  }
  Bits over = overlapping_;
  for (Bits flipped = rows_[a] ^ now; flipped; flipped &= flipped - 1) {
    const auto k = static_cast<std::size_t>(std::countr_zero(flipped));
    const Bits rk = rows_[k] ^ own;
    rows_[k] = rk;
    over = (over & ~bit(k)) | (Bits(rk != 0) << k);
  }
  rows_[a] = now;
  overlapping_ = (over & ~own) | (Bits(now != 0) << a);
}

bool WordRooms::fitsNarrow(std::size_t i) const {
  // Shifted by 2^15 as unsigned, a side that fits in 16 bits lands at or
  // below 0xffff and any other above (a side past the int range as well:
  // added as unsigned, it wraps far from the 16-bit range).
  constexpr std::uint32_t k = 0x8000;
  const auto l = static_cast<std::uint32_t>(x_[i]), b = static_cast<std::uint32_t>(y_[i]);
  const std::uint32_t r = l + static_cast<std::uint32_t>(w_[i]), t = b + static_cast<std::uint32_t>(h_[i]);
  return ((l + k) | (r + k) | (b + k) | (t + k)) <= 0xffffu;
}

void WordRooms::setNarrow(std::size_t i) {
  left_[i] = static_cast<std::int16_t>(x_[i]);
  right_[i] = static_cast<std::int16_t>(x_[i] + w_[i]);
  bottom_[i] = static_cast<std::int16_t>(y_[i]);
  top_[i] = static_cast<std::int16_t>(y_[i] + h_[i]);
}

void WordRooms::widen() {
  narrow_ = false;
  wide_.reset(n_);
  for (std::size_t i = 0; i < n_; ++i) setWide(i);
}

void WordRooms::setWide(std::size_t i) {
  wide_.left[i] = x_[i];
  wide_.right[i] = x_[i] + w_[i];
  wide_.bottom[i] = y_[i];
  wide_.top[i] = y_[i] + h_[i];
}

WordRooms::Bits WordRooms::overlaps(std::size_t i) const {
  // As Room::Intersects (positive area), room i itself included.
  if (narrow_) return overlapsNarrow(left_[i], right_[i], bottom_[i], top_[i]);
  Bits out = 0;
  wide_.overlapsInto(i, &out);
  return out;
}

WordRooms::Bits WordRooms::overlapsNarrow(std::int16_t l, std::int16_t r, std::int16_t b, std::int16_t t) const {
  Bits out = 0;
#if defined(__SSE2__)
  // Eight rooms at a time; the padding past the last room overlaps nothing.
  const __m128i vl = _mm_set1_epi16(l), vr = _mm_set1_epi16(r), vb = _mm_set1_epi16(b), vt = _mm_set1_epi16(t);
  for (std::size_t k = 0; k < n_; k += 8) {
    const __m128i o =
        _mm_and_si128(_mm_and_si128(_mm_cmpgt_epi16(at(right_, k), vl), _mm_cmpgt_epi16(vr, at(left_, k))),
                      _mm_and_si128(_mm_cmpgt_epi16(at(top_, k), vb), _mm_cmpgt_epi16(vt, at(bottom_, k))));
    out |= Bits(_mm_movemask_epi8(_mm_packs_epi16(o, o)) & 0xff) << k;
  }
#else
  for (std::size_t k = 0; k < n_; ++k)
    out |= Bits((l < right_[k]) & (left_[k] < r) & (b < top_[k]) & (bottom_[k] < t)) << k;
#endif
  return out;
}

}  // namespace generation

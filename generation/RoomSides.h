#pragma once
// The sides of a list of rectangles side by side, so that one rectangle is
// tested against all of them (as Room::Intersects) four at a time where the
// machine can, the answers collected as the bits of words.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "generation/Room.h"

class RoomSides {
 public:
  // Room k's sides: left (x), right (x + width), bottom (y), top (y + breadth),
  // the lists padded to a multiple of four with sides that overlap nothing.
  std::vector<std::int32_t> left, right, bottom, top;

  // Holds `count` rectangles, all of them overlapping nothing until set.
  void reset(std::size_t count) {
    count_ = count;
    const std::size_t padded = (count + 3) / 4 * 4;
    // A padding rectangle's right and top lie below every left and bottom.
    left.assign(padded, std::numeric_limits<std::int32_t>::max());
    bottom.assign(padded, std::numeric_limits<std::int32_t>::max());
    right.assign(padded, std::numeric_limits<std::int32_t>::min());
    top.assign(padded, std::numeric_limits<std::int32_t>::min());
  }
  void reset(const std::vector<Room>& rooms) {
    reset(rooms.size());
    for (std::size_t i = 0; i < rooms.size(); ++i) set(i, rooms[i]);
  }
  void set(std::size_t i, const Room& r) {
    left[i] = r.position.x;
    right[i] = r.position.x + r.width;
    bottom[i] = r.position.y;
    top[i] = r.position.y + r.breadth;
  }
  std::size_t size() const { return count_; }
  // Words of bits for size() rectangles.
  std::size_t words() const { return (count_ + 63) / 64; }

  // Sets bit k of `out` (words() words) for every rectangle k that r's sides
  // (l, r, b, t) overlap with positive area; other bits stay as they are.
  void overlapsInto(std::int32_t l, std::int32_t r, std::int32_t b, std::int32_t t, std::uint64_t* out) const {
    const std::size_t padded = left.size();
    for (std::size_t w = 0; w * 64 < padded; ++w) {
      // Collected in a register, written once a word: an update of the word
      // in memory at each step would wait for the last one.
      std::uint64_t bits = 0;
      const std::size_t end = std::min(padded, (w + 1) * 64);
      std::size_t k = w * 64;
#if defined(__SSE2__)
      const __m128i vl = _mm_set1_epi32(l), vr = _mm_set1_epi32(r), vb = _mm_set1_epi32(b), vt = _mm_set1_epi32(t);
      for (; k < end; k += 4) {
        const __m128i o =
            _mm_and_si128(_mm_and_si128(_mm_cmplt_epi32(vl, at(right, k)), _mm_cmplt_epi32(at(left, k), vr)),
                          _mm_and_si128(_mm_cmplt_epi32(vb, at(top, k)), _mm_cmplt_epi32(at(bottom, k), vt)));
        bits |= static_cast<std::uint64_t>(_mm_movemask_ps(_mm_castsi128_ps(o))) << (k % 64);
      }
#endif
      for (; k < end; ++k) {
        const std::uint64_t o = (l < right[k]) & (left[k] < r) & (b < top[k]) & (bottom[k] < t);
        bits |= o << (k % 64);
      }
      out[w] |= bits;
    }
  }
  void overlapsInto(const Room& room, std::uint64_t* out) const {
    overlapsInto(room.position.x, room.position.x + room.width, room.position.y, room.position.y + room.breadth, out);
  }
  // Rectangle i's sides against every rectangle (itself included).
  void overlapsInto(std::size_t i, std::uint64_t* out) const { overlapsInto(left[i], right[i], bottom[i], top[i], out); }

 private:
#if defined(__SSE2__)
  static __m128i at(const std::vector<std::int32_t>& v, std::size_t k) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(v.data() + k));
  }
#endif
  std::size_t count_ = 0;
};

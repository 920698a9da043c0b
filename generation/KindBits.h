#pragma once
// The cells of a grid column (or any run of cells) whose kind is one of a
// set, as the bits of a word: the layout's searches test whole columns at a
// time this way instead of cell by cell.
#include <bit>
#include <cstdint>
#include <initializer_list>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "generation/GridBits.h"
#include "generation/TileType.h"

namespace generation {

// A set of cell kinds: bit k for the kind of value k.
using KindSet = std::uint32_t;
constexpr KindSet kinds(std::initializer_list<TileType> list) {
  KindSet s = 0;
  for (TileType t : list) s |= KindSet(1) << static_cast<int>(t);
  return s;
}
static_assert(static_cast<int>(TileType::NUM_STATS) <= 32, "a set holds every kind");

#if defined(__SSE2__)
// Bit i set when cells[i] is of a kind in `set`, for the sixteen cells from
// `cells` on (the kinds narrowed to bytes, saturated, so a value out of
// range matches no kind).
template <KindSet set>
inline std::uint32_t sixteenOfKinds(const TileType* cells) {
  const __m128i bytes = kindBytes(cells);
  __m128i match = _mm_setzero_si128();
  for (KindSet s = set; s; s &= s - 1)
    match = _mm_or_si128(match, _mm_cmpeq_epi8(bytes, _mm_set1_epi8(static_cast<char>(std::countr_zero(s)))));
  return static_cast<std::uint32_t>(_mm_movemask_epi8(match));
}
#endif

// Bit i set when cells[i] is of a kind in `set`, for i < n (n at most 64).
// `readable` cells from cells[0] on may be read (at least n): reading past n
// where it is allowed lets the last few cells be tested with the others.
// The set is fixed where the function is used, so that the compiler makes
// one comparison per kind in it, with no loop over the set's bits.
template <KindSet set>
std::uint64_t kindBits(const TileType* cells, int n, int readable) {
  static_assert(sizeof(TileType) == 4);
  std::uint64_t bits = 0;
  int i = 0;
#if defined(__SSE2__)
  // Sixteen cells at a time, their kinds narrowed to bytes (saturated, so a
  // value out of range matches no kind).
  for (; i < n && i + 16 <= readable; i += 16) bits |= std::uint64_t(sixteenOfKinds<set>(cells + i)) << i;
#endif
  for (; i < n; ++i) {
    const auto k = static_cast<std::uint32_t>(cells[i]);
    bits |= static_cast<std::uint64_t>(k < 32 && ((set >> k) & 1)) << i;
  }
  return n >= 64 ? bits : bits & ((std::uint64_t(1) << n) - 1);
}

// kindBits of 64 cells, all of which may be read: whole groups of sixteen,
// with no test of the count between them.
template <KindSet set>
inline std::uint64_t kindBits64(const TileType* cells) {
#if defined(__SSE2__)
  std::uint64_t bits = 0;
  for (int i = 0; i < 64; i += 16) bits |= std::uint64_t(sixteenOfKinds<set>(cells + i)) << i;
  return bits;
#else
  return kindBits<set>(cells, 64, 64);
#endif
}

}  // namespace generation

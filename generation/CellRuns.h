#pragma once
// Writes to a run of consecutive grid cells (part of a column) four cells
// at a time where the machine can. A run of n >= 4 cells is covered by the
// groups of four from its start and one last group that ends with the run
// and may overlap the group before: a room's or a hallway's column of 4 to
// 8 cells takes two stores, and no branch on the count of cells left over.
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "generation/TileType.h"

namespace generation {

// p[0 .. n) = v, for a cell type of four bytes.
template <class T>
inline void fillRun(T* p, int n, T v) {
  static_assert(sizeof(T) == 4);
#if defined(__SSE2__)
  if (n >= 4) {
    std::int32_t bits;
    std::memcpy(&bits, &v, 4);
    const __m128i group = _mm_set1_epi32(bits);
    // Up to eight cells (a room's column at the default sizes): the first
    // and the last group, with no loop whose count changes from room to room.
    if (n <= 8) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(p), group);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(p + n - 4), group);
      return;
    }
    for (int i = 0; i + 4 < n; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), group);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + n - 4), group);
    return;
  }
#endif
  for (int i = 0; i < n; ++i) p[i] = v;
}

// For each of the n cells whose kind is Empty: kind = mark, owner = area;
// other cells stay as they are. Taking a cell twice gives what taking it
// once does, so overlapping groups are harmless; the last group is read
// before any store, so it never waits for one of them to land.
inline void markEmptyRun(TileType* kind, int* owner, int n, TileType mark, int area) {
  static_assert(static_cast<int>(TileType::Empty) == 0 && sizeof(TileType) == 4);
#if defined(__SSE2__)
  if (n >= 4) {
    auto load = [](const void* p) { return _mm_loadu_si128(static_cast<const __m128i*>(p)); };
    auto store = [](void* p, __m128i v) { _mm_storeu_si128(static_cast<__m128i*>(p), v); };
    const __m128i zero = _mm_setzero_si128(), marks = _mm_set1_epi32(static_cast<int>(mark)),
                  areas = _mm_set1_epi32(area);
    auto take = [&](__m128i& k, __m128i& o) {
      const __m128i empty = _mm_cmpeq_epi32(k, zero);
      k = _mm_or_si128(k, _mm_and_si128(empty, marks));
      o = _mm_or_si128(_mm_and_si128(empty, areas), _mm_andnot_si128(empty, o));
    };
    __m128i lastKind = load(kind + n - 4), lastOwner = load(owner + n - 4);
    for (int i = 0; i + 4 < n; i += 4) {
      __m128i k = load(kind + i), o = load(owner + i);
      take(k, o);
      store(kind + i, k);
      store(owner + i, o);
    }
    take(lastKind, lastOwner);
    store(kind + n - 4, lastKind);
    store(owner + n - 4, lastOwner);
    return;
  }
#endif
  // By arithmetic rather than a selection, which the compiler would make a
  // branch on whether the cell is taken.
  for (int i = 0; i < n; ++i) {
    const int empty = kind[i] == TileType::Empty;
    kind[i] = static_cast<TileType>(static_cast<int>(kind[i]) | (empty * static_cast<int>(mark)));
    owner[i] += empty * (area - owner[i]);
  }
}

}  // namespace generation

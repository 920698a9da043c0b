#pragma once
// Tests of a grid's cells turned into bits in storage order (x outer, y
// inner), sixteen cells at a time over the grid as one run, so that columns
// whose height is no multiple of sixteen cost no extra groups; and columns
// cut out of those bits as words, and the vertical runs of such a word
// filled from seed cells.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "generation/TileType.h"

namespace generation {

#if defined(__SSE2__)
// The sixteen cells from p on, their kinds narrowed to bytes (saturated, so
// that a value out of range stays out of every range of kinds tested).
inline __m128i kindBytes(const TileType* p) {
  static_assert(sizeof(TileType) == 4);
  auto at = [p](int k) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 4 * k)); };
  return _mm_packs_epi16(_mm_packs_epi32(at(0), at(1)), _mm_packs_epi32(at(2), at(3)));
}
#endif

// K tests of a cell, or of sixteen cells (bit i for cell from + i).
template <std::size_t K>
using CellTests = std::array<std::uint64_t, K>;

// The K tests of cells from..from + 16 one cell at a time: `cell(i)` gives
// cell i's tests as bits 0.
template <std::size_t K, class Cell>
CellTests<K> sixteenCells(Cell cell, std::size_t from) {
  CellTests<K> out{};
  for (std::size_t i = 0; i < 16; ++i) {
    const CellTests<K> c = cell(from + i);
    for (std::size_t k = 0; k < K; ++k) out[k] |= c[k] << i;
  }
  return out;
}

// Runs K tests over cells [0, total): `sixteen(from)` tests cells
// from..from + 16 at once, `cell(i)` one cell (for grids of fewer than
// sixteen cells), both as CellTests<K>; take(at, tests) gets the tests of
// the cells from `at` on, in turn: sixteen or fewer at a time, never across
// a multiple of 64 cells. The last cells are tested as the last sixteen of
// the grid, the cells tested already shifted out.
template <std::size_t K, class Sixteen, class Cell, class Take>
void testCells(std::size_t total, Sixteen sixteen, Cell cell, Take take) {
  std::size_t i = 0;
  for (; i + 16 <= total; i += 16) take(i, sixteen(i));
  if (i < total && total >= 16) {
    CellTests<K> last = sixteen(total - 16);
    for (std::uint64_t& v : last) v >>= i - (total - 16);
    take(i, last);
    i = total;
  }
  for (; i < total; ++i) take(i, cell(i));
}

// A word for each 64 cells, and one more, so that any 64 bits from a cell on
// can be read as two words (bitsFrom).
inline std::size_t wordsForCells(std::size_t cells) { return cells / 64 + 2; }

// The n bits (1 to 64) of `bits` (wordsForCells words) from bit `at` on.
inline std::uint64_t bitsFrom(const std::vector<std::uint64_t>& bits, std::size_t at, int n) {
  const std::size_t w = at / 64;
  const unsigned s = at % 64;
  // The second word shifted in two steps, as a shift by 64 is not defined.
  const std::uint64_t v = (bits[w] >> s) | ((bits[w + 1] << 1) << (63 - s));
  return n >= 64 ? v : v & ((std::uint64_t(1) << n) - 1);
}

// The vertical runs of a column word: `open` the cells a step may enter,
// `seeds` reached cells among them.
//
// Upwards: each run of `open` from its lowest seed to its top. Adding the
// seeds to the runs clears each run from its lowest seed up and carries out
// above it, so the bits that went from one to zero, with the seeds, are
// that part of the run.
inline std::uint64_t fillRunsUp(std::uint64_t seeds, std::uint64_t open) {
  return (open & ~(open + seeds)) | seeds;
}

// Downwards: each run of `open` from its highest seed to its bottom, by
// shifts of doubling length, each step reaching as far again through cells
// that are open all the way.
inline std::uint64_t fillRunsDown(std::uint64_t seeds, std::uint64_t open) {
  for (int step = 1; step < 64; step *= 2) {
    seeds |= open & (seeds >> step);
    open &= open >> step;
  }
  return seeds;
}

// Every run of `open` that holds a seed, whole.
inline std::uint64_t fillRuns(std::uint64_t seeds, std::uint64_t open) {
  return fillRunsDown(fillRunsUp(seeds, open), open);
}

}  // namespace generation

#pragma once
// Reading a column of cells kept as bits (bit r of the column: bit r % 64 of
// word r / 64) 64 rows at a time, from any row on.
#include <cstdint>

namespace dressing {

// The 64 bits of a column from bit r on; the column has a word past the
// last one its bits need.
inline std::uint64_t bitsFrom(const std::uint64_t* column, int r) {
  const int w = r >> 6, b = r & 63;
  return b == 0 ? column[w] : (column[w] >> b) | (column[w + 1] << (64 - b));
}

}  // namespace dressing

#pragma once
// Eight bytes of a byte grid (cells of 0 or 1) read as one word, for the
// layout's loops that turn such cells into bits.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace generation {

// The eight bytes of bytes[0..size) from `at` on as a word, zero past the
// end. A whole word is read wherever one fits, from `at` or ending at the
// last byte: a copy of fewer bytes would be stored byte by byte and then
// read as a word, which the processor cannot forward and waits for.
inline std::uint64_t eightBytes(const unsigned char* bytes, std::size_t size, std::size_t at) {
  std::uint64_t word = 0;
  if (at + 8 <= size) {
    std::memcpy(&word, bytes + at, 8);
  } else if (size >= 8) {
    std::memcpy(&word, bytes + size - 8, 8);
    word >>= 8 * (at + 8 - size);
  } else {
    for (std::size_t i = at; i < size; ++i) word |= std::uint64_t(bytes[i]) << (8 * (i - at));
  }
  return word;
}

}  // namespace generation

#pragma once
// The cells of a grid column (or any run of cells) whose kind is one of a
// set, as the bits of a word: the layout's searches test whole columns at a
// time this way instead of cell by cell.
#include <cstdint>
#include <initializer_list>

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

// Bit i set when cells[i] is of a kind in `set`, for i < n (n at most 64).
// `readable` cells from cells[0] on may be read (at least n): reading past n
// where it is allowed lets the last few cells be tested with the others.
std::uint64_t kindBits(const TileType* cells, int n, int readable, KindSet set);

}  // namespace generation

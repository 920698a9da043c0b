#pragma once
// The eight cells around a cell of a room's interior, for the obstacle
// tries: whether an obstacle on the cell keeps its free sides joined among
// themselves through those eight cells alone.
#include <array>
#include <cstdint>

namespace generation {

namespace detail {
// The cells around as a 3 x 3 pattern: bit 3 * (dx + 1) + (dy + 1) set for a
// free cell (dx, dy) away; the centre, bit 4, is clear. The free sides are
// joined when they form at most one run round the cell, two sides joined
// through the corner between them.
//
// The sides of a pattern in turn round the cell, (0, 1), (1, 0), (0, -1),
// (-1, 0): open[i] when side i is free, bridge[i] when sides i and i + 1 are
// both free and so is the corner between them; and how many of each.
struct SidesAround {
  int open[4] = {}, bridge[4] = {};
  int sides = 0, bridges = 0;
};
constexpr SidesAround sidesAround(unsigned pattern) {
  auto freeAt = [pattern](int dx, int dy) { return int((pattern >> (3 * (dx + 1) + dy + 1)) & 1); };
  constexpr int side[4][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
  SidesAround s;
  for (int i = 0; i < 4; ++i) {
    const int* a = side[i];
    const int* b = side[(i + 1) % 4];
    s.open[i] = freeAt(a[0], a[1]);
    s.bridge[i] = s.open[i] & freeAt(b[0], b[1]) & freeAt(a[0] + b[0], a[1] + b[1]);
    s.sides += s.open[i];
    s.bridges += s.bridge[i];
  }
  return s;
}

constexpr bool sidesJoinedAround(unsigned pattern) {
  const SidesAround s = sidesAround(pattern);
  // Free sides form sides - bridges runs round the cell (one when the ring is whole).
  return s.sides <= 1 || s.sides - s.bridges <= 1;
}

// sidesJoinedAround of every pattern, as bits.
inline constexpr std::array<std::uint64_t, 8> kSidesJoinedAround = [] {
  std::array<std::uint64_t, 8> t{};
  for (unsigned p = 0; p < 512; ++p)
    if (!(p & 0x10) && sidesJoinedAround(p)) t[p >> 6] |= std::uint64_t(1) << (p & 63);
  return t;
}();

// For a pattern (as above) whose free sides form exactly two runs: the
// sides of the run that holds the first free side, as bits 0 to 3 for the
// sides (0, 1), (1, 0), (0, -1), (-1, 0); 0 for any other pattern.
constexpr unsigned firstOfTwoRuns(unsigned pattern) {
  const SidesAround s = sidesAround(pattern);
  if (s.sides - s.bridges != 2) return 0;
  int first = 0;
  while (!s.open[first]) ++first;
  unsigned run = 1u << first;
  for (int i = first; s.bridge[i]; i = (i + 1) % 4) run |= 1u << ((i + 1) % 4);
  for (int i = first; s.bridge[(i + 3) % 4]; i = (i + 3) % 4) run |= 1u << ((i + 3) % 4);
  return run;
}

// firstOfTwoRuns of every pattern.
inline constexpr std::array<unsigned char, 512> kFirstOfTwoRuns = [] {
  std::array<unsigned char, 512> t{};
  for (unsigned p = 0; p < 512; ++p) t[p] = static_cast<unsigned char>(p & 0x10 ? 0 : firstOfTwoRuns(p));
  return t;
}();
}  // namespace detail

// A pattern (as above) of a cell whose free sides are joined through the
// cells around it; one table look-up.
inline bool sidesJoinedAround(unsigned pattern) {
  return (detail::kSidesJoinedAround[pattern >> 6] >> (pattern & 63)) & 1;
}

// detail::firstOfTwoRuns, one table look-up.
inline unsigned firstOfTwoRuns(unsigned pattern) { return detail::kFirstOfTwoRuns[pattern]; }

}  // namespace generation

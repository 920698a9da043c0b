#include "engine/geometry/SpatialOrder.h"

#include <algorithm>
#include <array>
#include <bit>

namespace eng::detail {
namespace {

__extension__ typedef unsigned __int128 UInt128;

// The first round holds about this many points.
constexpr std::size_t kFirstRound = 64;
// Up to this size the keys are placed by counting, without a branch on them.
constexpr std::size_t kRankMax = 32;
// Below this size a comparison sort beats the radix passes.
constexpr std::size_t kRadixMin = 256;
// Widest radix digit: 2^13 counters stay in the first-level cache.
constexpr int kMaxDigitBits = 13;

// Hilbert curve by table: four levels per lookup. The state records how the
// sub-square is oriented relative to the whole: bit 0 "x and y swapped",
// bit 1 "both reflected". An entry, indexed by state and four bits of x and
// of y, holds the four base-4 digits and the state after them.
constexpr int kTableLevels = 4;
using HilbertTable = std::array<std::uint16_t, (4 << (2 * kTableLevels))>;

constexpr HilbertTable makeHilbertTable() {
  HilbertTable table{};
  constexpr std::uint32_t span = 1u << kTableLevels;
  for (std::uint32_t state = 0; state < 4; ++state) {
    for (std::uint32_t xs = 0; xs < span; ++xs) {
      for (std::uint32_t ys = 0; ys < span; ++ys) {
        std::uint32_t swapped = state & 1, reflected = state >> 1, digits = 0;
        for (int i = kTableLevels - 1; i >= 0; --i) {
          const std::uint32_t bx = (xs >> i) & 1, by = (ys >> i) & 1;
          const std::uint32_t x = (swapped ? by : bx) ^ reflected;
          const std::uint32_t y = (swapped ? bx : by) ^ reflected;
          digits = (digits << 2) | ((3 * x) ^ y);
          if (y == 0) {  // lower quadrants turn the rest of the curve
            reflected ^= x;
            swapped ^= 1;
          }
        }
        table[(state << (2 * kTableLevels)) | (xs << kTableLevels) | ys] =
            static_cast<std::uint16_t>((digits << 2) | (reflected << 1) | swapped);
      }
    }
  }
  return table;
}

constexpr HilbertTable kHilbert = makeHilbertTable();

// Position of cell (x, y) along the Hilbert curve over a 2^levels grid.
std::uint32_t hilbertIndex(std::uint32_t x, std::uint32_t y, int levels) {
  // Pad to whole table steps with low zero bits; the padding only appends
  // low digits, which are shifted out again.
  const int pad = (kTableLevels - levels % kTableLevels) % kTableLevels;
  x <<= pad;
  y <<= pad;
  constexpr std::uint32_t mask = (1u << kTableLevels) - 1;
  std::uint32_t d = 0, state = 0;
  for (int shift = levels + pad - kTableLevels; shift >= 0; shift -= kTableLevels) {
    const std::uint32_t e =
        kHilbert[(state << (2 * kTableLevels)) | (((x >> shift) & mask) << kTableLevels) |
                 ((y >> shift) & mask)];
    d = (d << (2 * kTableLevels)) | (e >> 2);
    state = e & 3;
  }
  return d >> (2 * pad);
}

// SplitMix64 finaliser: a well-mixed hash of an index and the fixed seed.
std::uint64_t mix(std::uint64_t z) {
  z += 0x9E3779B97F4A7C15ULL;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

}  // namespace

void BrioOrder::release(std::size_t points) {
  if (keys_.capacity() > points || scratch_.capacity() > points || order_.capacity() > points) {
    *this = BrioOrder();
  }
}

std::span<const std::uint32_t> BrioOrder::operator()(std::span<const GridPoint> points) {
  const std::size_t n = points.size();
  order_.resize(n);
  if (n == 0) return order_;

  // Grid resolution: a few cells per point is plenty for locality.
  int levels = 2;
  while (levels < 13 && (std::size_t{1} << (2 * levels)) < 4 * n) ++levels;
  const std::int64_t cells = (std::int64_t{1} << levels) - 1;
  // Rounds: the last holds about half of the points, each earlier one half
  // of the next, down to a first round of about kFirstRound points.
  int lastRound = 0;
  while ((kFirstRound << lastRound) < n) ++lastRound;

  std::int64_t minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
  for (const GridPoint& p : points) {
    minX = std::min<std::int64_t>(minX, p.x);
    maxX = std::max<std::int64_t>(maxX, p.x);
    minY = std::min<std::int64_t>(minY, p.y);
    maxY = std::max<std::int64_t>(maxY, p.y);
  }
  // Cell of a point: offset * cells / span, as a 32.32 fixed-point product
  // (offsets below 2^30 times scales below 2^45 fit in 128 bits).
  const auto scale = [cells](std::int64_t span) {
    return (static_cast<std::uint64_t>(cells) << 32) /
           static_cast<std::uint64_t>(std::max<std::int64_t>(span, 1));
  };
  const std::uint64_t scaleX = scale(maxX - minX), scaleY = scale(maxY - minY);
  const auto cell = [](std::int64_t offset, std::uint64_t s) {
    return static_cast<std::uint32_t>((static_cast<UInt128>(offset) * s) >> 32);
  };

  // Sort key: round, then Hilbert index; the point's index breaks ties.
  // At most 5 + 26 bits, so key and index share one 64-bit word.
  const int keyBits = 2 * levels + 5;
  std::vector<std::uint64_t>& a = keys_;
  a.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint32_t qx = cell(points[i].x - minX, scaleX);
    const std::uint32_t qy = cell(points[i].y - minY, scaleY);
    // A point joins round lastRound - k with probability 2^-(k+1): k is the
    // number of trailing zero bits of its hash (the first round takes the rest).
    // A single round (up to kFirstRound points) needs no hash.
    const int k = lastRound == 0
                      ? 0
                      : std::min(std::countr_zero(mix(i ^ 0x5EEDC0FFEE123457ULL) | (1ULL << 63)), lastRound);
    const std::uint64_t key =
        (static_cast<std::uint64_t>(lastRound - k) << (2 * levels)) | hilbertIndex(qx, qy, levels);
    a[i] = (key << 32) | i;
  }

  if (n <= kRankMax) {
    // Keys are all different (the index is in their low bits): each one's
    // place is the number of keys below it. No branch depends on the keys,
    // where an insertion sort mispredicts once a key.
    for (std::size_t i = 0; i < n; ++i) {
      std::uint32_t below = 0;
      for (std::size_t j = 0; j < n; ++j) below += a[j] < a[i];
      order_[below] = static_cast<std::uint32_t>(a[i]);
    }
    return order_;
  }
  if (n < kRadixMin) {
    std::sort(a.begin(), a.end());
  } else {
    // LSD radix sort on the key bits; stable, so equal keys keep index order.
    const int passes = (keyBits + kMaxDigitBits - 1) / kMaxDigitBits;
    const int digitBits = (keyBits + passes - 1) / passes;
    const std::uint64_t mask = (std::uint64_t{1} << digitBits) - 1;
    std::vector<std::uint32_t>& counts = counts_;
    counts.resize(std::size_t{1} << digitBits);
    scratch_.resize(n);
    std::uint64_t* src = a.data();
    std::uint64_t* dst = scratch_.data();
    for (int pass = 0; pass < passes; ++pass) {
      const int shift = 32 + pass * digitBits;
      std::fill(counts.begin(), counts.end(), 0u);
      for (std::size_t i = 0; i < n; ++i) ++counts[(src[i] >> shift) & mask];
      std::uint32_t sum = 0;
      for (auto& c : counts) {
        const std::uint32_t count = c;
        c = sum;
        sum += count;
      }
      for (std::size_t i = 0; i < n; ++i) dst[counts[(src[i] >> shift) & mask]++] = src[i];
      std::swap(src, dst);
    }
    if (src != a.data()) std::copy(src, src + n, a.data());
  }
  for (std::size_t i = 0; i < n; ++i) order_[i] = static_cast<std::uint32_t>(a[i]);
  return order_;
}

}  // namespace eng::detail

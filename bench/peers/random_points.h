#pragma once
// The random point sets of the triangulation benchmark and of the peer
// comparison, so both measure the same input: n half-integer points in a
// square of ceil(32 sqrt(n)) half-steps a side (about 1024 places per point,
// so nearly all points are distinct).
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/geometry/Delaunay.h"

namespace bench {

inline std::vector<eng::DPoint> randomHalfPoints(std::size_t n, std::uint64_t seed) {
  const auto side = static_cast<std::uint64_t>(std::ceil(std::sqrt(static_cast<double>(n)) * 32));
  std::mt19937_64 rng(seed);
  std::vector<eng::DPoint> pts(n);
  for (eng::DPoint& p : pts) {
    p.x = static_cast<double>(rng() % side) / 2;
    p.y = static_cast<double>(rng() % side) / 2;
  }
  return pts;
}

}  // namespace bench

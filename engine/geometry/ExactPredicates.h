#pragma once
// Exact orientation and in-circle tests on integer points.
//
// Points are the doubled input coordinates, so halves are integers. With
// |coordinate| <= kGridLimit = 2^29:
//   differences       |d|          <= 2^30
//   orientation       |d*d - d*d|  <= 2^61            (fits int64)
//   lifted lengths    dx^2 + dy^2  <= 2^61            (fits int64)
//   in-circle terms   lift * minor <= 2^122, sum of three < 2^124 (fits int128)
// so both tests are exact; no epsilon is involved anywhere.
#include <cstdint>

namespace eng::detail {

__extension__ typedef __int128 Int128;

struct GridPoint {
  std::int32_t x, y;
  friend bool operator==(GridPoint, GridPoint) = default;
};

inline constexpr std::int32_t kGridLimit = std::int32_t{1} << 29;

// Twice the signed area of (a, b, c): > 0 when counter-clockwise, < 0 when
// clockwise, 0 when collinear.
inline std::int64_t orient(GridPoint a, GridPoint b, GridPoint c) {
  const std::int64_t abx = std::int64_t{b.x} - a.x, aby = std::int64_t{b.y} - a.y;
  const std::int64_t acx = std::int64_t{c.x} - a.x, acy = std::int64_t{c.y} - a.y;
  return abx * acy - aby * acx;
}

// For counter-clockwise (a, b, c): > 0 when d lies strictly inside their
// circumcircle, 0 on it, < 0 outside.
inline Int128 inCircle(GridPoint a, GridPoint b, GridPoint c, GridPoint d) {
  const std::int64_t adx = std::int64_t{a.x} - d.x, ady = std::int64_t{a.y} - d.y;
  const std::int64_t bdx = std::int64_t{b.x} - d.x, bdy = std::int64_t{b.y} - d.y;
  const std::int64_t cdx = std::int64_t{c.x} - d.x, cdy = std::int64_t{c.y} - d.y;
  const std::int64_t alift = adx * adx + ady * ady;
  const std::int64_t blift = bdx * bdx + bdy * bdy;
  const std::int64_t clift = cdx * cdx + cdy * cdy;
  const std::int64_t bc = bdx * cdy - bdy * cdx;
  const std::int64_t ca = cdx * ady - cdy * adx;
  const std::int64_t ab = adx * bdy - ady * bdx;
  return Int128{alift} * bc + Int128{blift} * ca + Int128{clift} * ab;
}

}  // namespace eng::detail

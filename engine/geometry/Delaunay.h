#pragma once
// Exact 2D Delaunay triangulation of a point set.
//
// Inputs are whole or half numbers (room midpoints). Coordinates are doubled
// to integers, and the orientation and in-circle tests are exact integer
// predicates, so the result has no rounding error and no epsilon: it is the
// same on every machine and every build.
#include <array>
#include <span>
#include <vector>

namespace eng {

struct DPoint {
  double x, y;
};

// Largest accepted |coordinate|: 2^28 = 268435456. Up to this bound the
// doubled coordinates stay below 2^29 and every predicate fits in 64-bit
// (orientation) or 128-bit (in-circle) integers without overflow.
inline constexpr double kDelaunayCoordinateLimit = 268435456.0;

// Triangulates `points` and returns the triangles as indices into `points`,
// each counter-clockwise (positive area, y pointing up).
//
// - Every coordinate must be finite, a multiple of 0.5, and within
//   [-kDelaunayCoordinateLimit, kDelaunayCoordinateLimit]; otherwise
//   std::invalid_argument names the point and the value.
// - Fewer than three points, points that are all identical, or more than
//   2^27 - 1 points raise std::invalid_argument.
// - Points that are all collinear give an empty result (no triangle).
// - Of equal points only the first occurrence becomes a vertex; the later
//   ones appear in no triangle.
// - Every other point is a vertex of at least one triangle; the triangles are
//   non-degenerate, cover the convex hull of the points exactly once, and no
//   point lies strictly inside any triangle's circumcircle. Collinear and
//   co-circular points (squares, lattices) get one valid choice among the
//   Delaunay triangulations.
// - Deterministic: the same input gives the same triangles in the same order.
//
// Points are inserted one by one with exact flips, in randomised rounds each
// sorted along a Hilbert curve (fixed seed): the random rounds keep the
// expected flip work O(n log n) whatever the input, the curve keeps point
// location a short walk. Memory is allocated up front, not per point.
std::vector<std::array<int, 3>> delaunayTriangulate(std::span<const DPoint> points);

// The same triangles written to `out`, which is cleared first: a caller that
// keeps `out` between calls allocates nothing for a small input.
void delaunayTriangulate(std::span<const DPoint> points, std::vector<std::array<int, 3>>& out);

}  // namespace eng

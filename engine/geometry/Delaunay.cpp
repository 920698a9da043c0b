#include "engine/geometry/Delaunay.h"

#include <cmath>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/geometry/DelaunayBuilder.h"
#include "engine/geometry/ExactPredicates.h"
#include "engine/geometry/SpatialOrder.h"

namespace eng {
namespace {

// 2^28 doubled is exactly 2^29, the grid limit, so there is no slack: a larger coordinate limit
// stops the build here.
static_assert(kDelaunayCoordinateLimit * 2 <= detail::kGridLimit,
              "the predicates are exact only within the grid limit");

[[noreturn]] void refuse(std::size_t index, char axis, double value, const char* why) {
  std::ostringstream msg;
  msg.precision(17);
  msg << "delaunayTriangulate: point " << index << " has " << axis << " = " << value << ", " << why;
  throw std::invalid_argument(msg.str());
}

[[noreturn]] void refuseCoordinate(double v, std::size_t index, char axis) {
  if (!std::isfinite(v)) refuse(index, axis, v, "which is not a finite number");
  if (std::fabs(v) > kDelaunayCoordinateLimit) {
    refuse(index, axis, v, "outside the supported range [-268435456, 268435456]");
  }
  refuse(index, axis, v, "which is not a multiple of 0.5");
}

std::int32_t toGrid(double v, std::size_t index, char axis) {
  // One test for all three faults (a NaN fails the range test); the slow
  // path says which.
  const double doubled = v * 2.0;  // exact for every double in range
  if (!(std::fabs(v) <= kDelaunayCoordinateLimit) || doubled != std::floor(doubled)) {
    refuseCoordinate(v, index, axis);
  }
  return static_cast<std::int32_t>(doubled);
}

// One thread's buffers, kept between calls: a level triangulates a few
// points many times over, and then allocates nothing. The buffers of a
// triangulation of more than kKeptPoints points are given back after it.
constexpr std::size_t kKeptPoints = 4096;
struct Workspace {
  std::vector<detail::GridPoint> grid;
  detail::BrioOrder order;
  detail::DelaunayBuilder builder;
};
thread_local Workspace workspace;

}  // namespace

std::vector<std::array<int, 3>> delaunayTriangulate(std::span<const DPoint> points) {
  std::vector<std::array<int, 3>> triangles;
  delaunayTriangulate(points, triangles);
  return triangles;
}

void delaunayTriangulate(std::span<const DPoint> points, std::vector<std::array<int, 3>>& out) {
  out.clear();
  const std::size_t n = points.size();
  if (n < 3) {
    throw std::invalid_argument("delaunayTriangulate: needs at least 3 points, got " +
                                std::to_string(n));
  }
  // Half-edge ids (16 per point) must fit an int.
  if (n > static_cast<std::size_t>(std::numeric_limits<int>::max() / 16)) {
    throw std::invalid_argument("delaunayTriangulate: too many points (" + std::to_string(n) + ")");
  }
  Workspace& w = workspace;
  std::vector<detail::GridPoint>& grid = w.grid;
  grid.resize(n);
  bool allEqual = true;
  for (std::size_t i = 0; i < n; ++i) {
    grid[i] = {toGrid(points[i].x, i, 'x'), toGrid(points[i].y, i, 'y')};
    allEqual = allEqual && grid[i] == grid[0];
  }
  if (allEqual) {
    throw std::invalid_argument("delaunayTriangulate: all " + std::to_string(n) +
                                " points are identical");
  }

  const std::span<const std::uint32_t> order = w.order(grid);
  w.builder.reset(n);
  const std::span<detail::GridPoint> sorted = w.builder.points();
  const std::span<int> inputIndex = w.builder.inputIndex();
  for (std::size_t i = 0; i < n; ++i) {
    sorted[i] = grid[order[i]];
    inputIndex[i] = static_cast<int>(order[i]);
  }
  w.builder.run(out);
  if (n > kKeptPoints) {
    w.grid = {};
    w.order.release(kKeptPoints);
    w.builder.release(kKeptPoints);
  }
}

}  // namespace eng

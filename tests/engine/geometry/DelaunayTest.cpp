// Checks the triangulation against the definition of a Delaunay
// triangulation, with exact arithmetic of the test's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/geometry/Delaunay.h"

namespace {

using eng::DPoint;
using Tri = std::array<int, 3>;
// The in-circle test multiplies four coordinate differences together. At the coordinate limit a
// doubled difference reaches about 2^30, so the sum nears 2^123: too wide for 64 bits, but within
// 128.
__extension__ typedef __int128 I128;

struct P2 {  // doubled coordinates, exact
  std::int64_t x, y;
  // Orders by x, then y. The hull's sort and the map of first occurrences both rely on this, and
  // the equality it brings is what removes duplicates.
  auto operator<=>(const P2&) const = default;
};

// Exact only for multiples of 0.5, the only values the triangulation accepts: 2.5 becomes 5.
P2 grid(DPoint p) { return {std::llround(p.x * 2), std::llround(p.y * 2)}; }

// Twice the signed area of a, b, c: positive when counter-clockwise, zero when collinear. The
// differences are widened before they are multiplied. In doubled units (0,0), (2,0), (0,2) gives
// 4.
I128 cross(P2 a, P2 b, P2 c) {
  return I128{b.x - a.x} * (c.y - a.y) - I128{b.y - a.y} * (c.x - a.x);
}

// > 0 when d is strictly inside the circle through counter-clockwise a, b, c.
I128 inCircle(P2 a, P2 b, P2 c, P2 d) {
  // Moving d to the origin reduces the test to a 3 x 3 determinant. For (0,0), (2,0), (0,2), the
  // point (1,1) gives 8 (inside) and (2,2) gives 0 (on the circle). With clockwise a, b, c the
  // sign would flip.
  const I128 ax = a.x - d.x, ay = a.y - d.y, bx = b.x - d.x, by = b.y - d.y;
  const I128 cx = c.x - d.x, cy = c.y - d.y;
  return (ax * ax + ay * ay) * (bx * cy - cx * by) - (bx * bx + by * by) * (ax * cy - cx * ay) +
         (cx * cx + cy * cy) * (ax * by - bx * ay);
}

// Convex hull, counter-clockwise, without collinear points (monotone chain).
std::vector<P2> convexHull(std::vector<P2> pts) {
  std::sort(pts.begin(), pts.end());
  pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
  // One or two distinct points come back as they are, which the caller treats as collinear.
  if (pts.size() < 3) return pts;
  std::vector<P2> h(2 * pts.size());
  std::size_t k = 0;
  // Lower chain, left to right. Popping on zero as well as on right turns drops points in the
  // middle of a hull side.
  for (std::size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && cross(h[k - 2], h[k - 1], pts[i]) <= 0) --k;
    h[k++] = pts[i];
  }
  // Upper chain, right to left. The rightmost point already ends the lower chain, so i is
  // decremented before its first use, and lo keeps that point from being popped.
  for (std::size_t i = pts.size() - 1, lo = k + 1; i-- > 0;) {
    while (k >= lo && cross(h[k - 2], h[k - 1], pts[i]) <= 0) --k;
    h[k++] = pts[i];
  }
  // The upper chain ends on the starting point again, so the last entry is dropped. Collinear
  // input leaves just its two end points.
  h.resize(k - 1);
  return h;
}

// Every fault found, as readable lines; empty when the triangulation is valid.
std::vector<std::string> faults(const std::vector<DPoint>& in, const std::vector<Tri>& tris) {
  std::vector<std::string> out;
  auto fault = [&](std::string s) {
    // Capped at ten, so that a badly broken result does not flood the output.
    if (out.size() < 10) out.push_back(std::move(s));
  };
  std::vector<P2> pts;
  for (const DPoint& p : in) pts.push_back(grid(p));
  std::map<P2, int> first;  // each distinct point -> index of its first occurrence
  // emplace leaves an existing key alone, so the lowest index of each point stays.
  for (int i = 0; i < static_cast<int>(pts.size()); ++i) first.emplace(pts[i], i);

  const std::vector<P2> hull = convexHull(pts);
  if (hull.size() < 3) {  // collinear input
    if (!tris.empty()) fault("collinear input gave triangles");
    return out;
  }
  I128 hullArea = 0;
  for (std::size_t i = 0; i < hull.size(); ++i) {
    // Shoelace sum, in the same unit as the triangle areas below, so the totals compare exactly. A
    // unit square gives 8 here, and its two triangles 4 each.
    hullArea += cross(P2{0, 0}, hull[i], hull[(i + 1) % hull.size()]);
  }

  I128 area = 0;
  std::set<std::pair<int, int>> edges;
  std::vector<bool> used(pts.size(), false);
  for (const Tri& t : tris) {
    for (int v : t) {
      if (v < 0 || v >= static_cast<int>(pts.size())) {
        fault("index out of range");
        // Stops here because the checks that follow use the vertices to index pts.
        return out;
      }
      if (first.at(pts[v]) != v) fault("vertex " + std::to_string(v) + " is a later duplicate");
      used[v] = true;
    }
    const I128 a = cross(pts[t[0]], pts[t[1]], pts[t[2]]);
    // Both the area sum and the in-circle test count on counter-clockwise triangles.
    if (a <= 0) fault("triangle not counter-clockwise or degenerate");
    area += a;
    for (int k = 0; k < 3; ++k) {
      // Two counter-clockwise neighbours run along their shared edge in opposite directions, so
      // the same direction twice means two triangles lie on the same side of it.
      if (!edges.insert({t[k], t[(k + 1) % 3]}).second) fault("directed edge used twice");
    }
  }
  if (area != hullArea) fault("triangle areas do not add up to the hull area");
  for (const auto& [p, i] : first) {
    // Only first occurrences are asked for; later duplicates must stay unused.
    if (!used[i]) fault("point " + std::to_string(i) + " is in no triangle");
  }
  // An edge with no twin must lie on the hull: no point strictly right of it.
  for (const auto& [a, b] : edges) {
    if (edges.count({b, a})) continue;
    for (const auto& [p, i] : first) {
      if (cross(pts[a], pts[b], p) < 0) {
        fault("boundary edge inside the hull");
        break;
      }
    }
  }
  for (const Tri& t : tris) {
    for (const auto& [p, i] : first) {
      // Strict, so co-circular ties pass: either diagonal of a lattice square is valid.
      if (inCircle(pts[t[0]], pts[t[1]], pts[t[2]], p) > 0) {
        fault("point " + std::to_string(i) + " strictly inside a circumcircle");
        break;
      }
    }
  }
  return out;
}

// Coordinates run from origin to origin + (halfSteps - 1) / 2 in steps of 0.5; 160 gives 0 to
// 79.5. The generator's raw output is used rather than a distribution, whose results differ
// between standard libraries.
std::vector<DPoint> randomHalves(int n, int halfSteps, std::uint64_t seed, double origin = 0) {
  std::mt19937_64 rng(seed);
  std::vector<DPoint> pts;
  for (int i = 0; i < n; ++i) {
    pts.push_back({origin + static_cast<double>(rng() % halfSteps) / 2,
                   origin + static_cast<double>(rng() % halfSteps) / 2});
  }
  return pts;
}

std::vector<DPoint> lattice(int w, int h, double step) {
  std::vector<DPoint> pts;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) pts.push_back({x * step, y * step});
  return pts;
}

// All integer points on the circle of radius 65 (many lattice points), and its centre.
std::vector<DPoint> circleWithCentre() {
  // With the centre present no triangle can join three rim points, since their circle would hold
  // the centre. The only valid answer is a fan around index 0.
  std::vector<DPoint> pts{{0, 0}};
  for (int x = -65; x <= 65; ++x)
    for (int y = -65; y <= 65; ++y)
      if (x * x + y * y == 65 * 65) pts.push_back({double(x), double(y)});
  return pts;
}

struct Case {
  // Also becomes the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  std::string name;
  std::vector<DPoint> points;
};
// GoogleTest finds this by argument-dependent lookup and prints it in place of the raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name << " (" << c.points.size() << " points)";
}

std::vector<Case> validCases() {
  const double L = eng::kDelaunayCoordinateLimit;
  std::vector<Case> cases;
  cases.push_back({"three_points_clockwise", {{0, 0}, {0, 3}, {2.5, 1}}});
  // All four corners share one circle, so both diagonals are valid.
  cases.push_back({"square_corners", {{0, 0}, {4, 0}, {4, 4}, {0, 4}}});
  cases.push_back({"random_dense", randomHalves(2000, 160, 1)});  // many repeats and ties
  cases.push_back({"random_sparse", randomHalves(1500, 2000000, 2, -500000)});
  cases.push_back({"lattice_whole", lattice(24, 17, 1)});
  cases.push_back({"lattice_half", lattice(30, 30, 0.5)});
  cases.push_back({"circle_and_centre", circleWithCentre()});
  {
    std::vector<DPoint> run;
    // These points lie on y = x / 3, with (10, 20) above the line and, in the second case, (45,
    // -30) below it.
    for (int i = 0; i < 60; ++i) run.push_back({i * 1.5, i * 0.5});
    run.push_back({10, 20});
    cases.push_back({"collinear_run_one_off", run});
    run.insert(run.begin(), {45, -30});  // off-line point first, then both sides
    cases.push_back({"collinear_run_both_sides", run});
  }
  {
    std::vector<DPoint> run;  // off-line point last, after a long collinear prefix
    for (int i = 59; i >= 0; --i) run.push_back({0, i * 0.5});
    run.push_back({-0.5, 7});
    cases.push_back({"collinear_run_off_last", run});
  }
  {
    std::vector<DPoint> d = randomHalves(300, 40, 3);
    // A separate copy, because a vector cannot insert a range of its own elements.
    const std::vector<DPoint> copy = d;
    d.insert(d.end(), copy.begin(), copy.end());
    // Shifts the other indices by three and makes index 0 the one to use for any (3, 3) among the
    // random points.
    d.insert(d.begin(), {{3, 3}, {3, 3}, {3, 3}});
    cases.push_back({"duplicates", d});
  }
  cases.push_back(
      {"near_limit_corners",
       {{-L, -L}, {L, -L}, {L, L}, {-L, L}, {0, 0}, {L - 0.5, L}, {-L, L - 0.5}, {0.5, 0}}});
  {
    // 2^30 half steps from -L end at L - 0.5; the corners added next reach the limit itself.
    std::vector<DPoint> big = randomHalves(800, 1 << 30, 4, -L);  // spans almost the whole range
    big.push_back({L, L});
    big.push_back({-L, -L});
    big.push_back({L - 0.5, L - 1});  // a sliver near the corner
    cases.push_back({"near_limit_random", big});
  }
  {
    std::vector<DPoint> tight = lattice(12, 12, 0.5);  // a small co-circular lattice far out
    // x now runs from L - 6 to L - 0.5, and y from -L to -L + 5.5.
    for (DPoint& p : tight) p = {p.x + L - 6, p.y - L};
    cases.push_back({"near_limit_lattice", tight});
  }
  return cases;
}

class DelaunayValid : public ::testing::TestWithParam<Case> {};

TEST_P(DelaunayValid, IsAValidDelaunayTriangulation) {
  const Case& c = GetParam();
  const std::vector<Tri> tris = eng::delaunayTriangulate(c.points);
  // No case is wholly collinear, so each must give triangles.
  EXPECT_FALSE(tris.empty());
  const std::vector<std::string> found = faults(c.points, tris);
  for (const std::string& f : found) ADD_FAILURE() << f;
}

INSTANTIATE_TEST_SUITE_P(Inputs, DelaunayValid, ::testing::ValuesIn(validCases()),
                         [](const auto& info) { return info.param.name; });

TEST(Delaunay, KnownSmallResults) {
  // One counter-clockwise triangle from clockwise input.
  const std::vector<Tri> one =
      eng::delaunayTriangulate(std::vector<DPoint>{{0, 0}, {0, 3}, {2.5, 1}});
  // Fatal on a mismatch, since one[0] is read next.
  ASSERT_EQ(one.size(), 1u);
  // Compared as a set, because the triangle may start at any corner.
  std::set<int> corners(one[0].begin(), one[0].end());
  EXPECT_EQ(corners, (std::set<int>{0, 1, 2}));
  // A lattice of w x h points always gives 2 (w - 1)(h - 1) triangles.
  EXPECT_EQ(eng::delaunayTriangulate(lattice(24, 17, 1)).size(), 2u * 23 * 16);
  // Repeats of a point use its first occurrence.
  const std::vector<Tri> dup =
      eng::delaunayTriangulate(std::vector<DPoint>{{1, 1}, {5, 1}, {5, 1}, {1, 1}, {3, 4}, {3, 4}});
  ASSERT_EQ(dup.size(), 1u);
  corners = std::set<int>(dup[0].begin(), dup[0].end());
  // (1,1), (5,1) and (3,4) first occur at indices 0, 1 and 4.
  EXPECT_EQ(corners, (std::set<int>{0, 1, 4}));
}

TEST(Delaunay, CollinearInputGivesNoTriangle) {
  // Unlike identical points, these are accepted and give an empty result. The second input has
  // only two distinct points; the third is unsorted, with a repeat.
  const std::vector<std::vector<DPoint>> inputs = {
      {{0, 0}, {1, 1}, {2, 2}},
      {{0, 0}, {0, 0}, {3.5, 0}},
      {{5, 5}, {-1, 2}, {1, 3}, {5, 5}, {3, 4}, {-7, -1}},
  };
  for (const auto& in : inputs) EXPECT_TRUE(eng::delaunayTriangulate(in).empty());
}

TEST(Delaunay, RefusesBadInput) {
  const double L = eng::kDelaunayCoordinateLimit;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    std::vector<DPoint> points;
    // Part of the expected message, matched as a substring.
    std::string message;
  } cases[] = {
      {{}, "at least 3 points, got 0"},
      {{{1, 2}, {3, 4}}, "at least 3 points, got 2"},
      {{{2, 2}, {2, 2}, {2, 2}, {2, 2}}, "all 4 points are identical"},
      {{{0, 0}, {1, 0}, {0, 0.25}}, "point 2 has y = 0.25, which is not a multiple of 0.5"},
      {{{0.1, 0}, {1, 0}, {0, 1}}, "point 0 has x = 0.10000000000000001"},
      {{{0, 0}, {L + 0.5, 0}, {0, 1}}, "point 1 has x = 268435456.5, outside the supported range"},
      {{{0, 0}, {1, 0}, {0, -L - 1}}, "outside the supported range"},
      {{{0, 0}, {1, 0}, {nan, 1}}, "which is not a finite number"},
      {{{0, 0}, {1, inf}, {0, 1}}, "which is not a finite number"},
  };
  for (const auto& c : cases) {
    try {
      eng::delaunayTriangulate(c.points);
      // Reached only when nothing was thrown.
      ADD_FAILURE() << "accepted input expected to fail with: " << c.message;
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(Delaunay, Deterministic) {
  std::vector<DPoint> pts = randomHalves(3000, 400, 7);
  const std::vector<DPoint> grid = lattice(15, 15, 1);
  // The lattice lies within the random points' range, adding ties and possible repeats, where more
  // than one answer could be valid.
  pts.insert(pts.end(), grid.begin(), grid.end());
  const std::vector<Tri> a = eng::delaunayTriangulate(pts);
  const std::vector<Tri> b = eng::delaunayTriangulate(pts);
  // Compares the order of triangles and corners too, not just the set of triangles.
  EXPECT_EQ(a, b);
}

// A thread keeps its buffers from one call to the next (and gives back those
// of a large input): no call may see what an earlier one left, in any order,
// after a refused input too, and the caller's buffer is replaced.
TEST(Delaunay, CallsLeaveNothingForTheNext) {
  const std::vector<std::vector<DPoint>> inputs = {
      lattice(3, 3, 1), randomHalves(5000, 300, 3), randomHalves(12, 6, 5), circleWithCentre(),
      randomHalves(400, 40, 9)};
  std::vector<std::vector<Tri>> first;
  for (const auto& in : inputs) first.push_back(eng::delaunayTriangulate(in));
  // Filled with junk, so that leftovers would show in the comparison.
  std::vector<Tri> out(7, Tri{1, 2, 3});
  // Runs backwards, so each input follows a different one than in the first pass.
  for (std::size_t k = inputs.size(); k-- > 0;) {
    // 0.25 is not a multiple of 0.5, so each valid call comes right after a refused one.
    EXPECT_THROW(eng::delaunayTriangulate(std::vector<DPoint>{{0, 0}, {0.25, 1}, {1, 0}}, out),
                 std::invalid_argument);
    eng::delaunayTriangulate(inputs[k], out);
    EXPECT_EQ(out, first[k]) << "input " << k;
    // Equality alone would miss a fault that both passes share.
    EXPECT_TRUE(faults(inputs[k], out).empty()) << "input " << k;
  }
}

}  // namespace

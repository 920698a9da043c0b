#pragma once
// The cell of a point drawn at random inside a disc: the scatter's
// `insideUnitCircle() * scale`, rounded to the nearest cell, without the
// single-precision sine and cosine in nearly every case.
#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/core/Random.h"
#include "engine/math/Rounding.h"
#include "engine/math/Vec.h"
#include "generation/Coord.h"

namespace generation {

namespace detail {
// sin and cos of x in [0, 2pi + 1e-6] in double precision, within 3e-9 of
// the true values: reduced by the nearest multiple of pi/2 (pi/2 in two
// parts, so the reduction is exact to about 1e-17), then Taylor series to
// x^9 and x^10 on [-pi/4, pi/4]; the quadrant is applied without a branch
// (it goes either way at random).
inline void sinCos(double x, double& s, double& c) {
  constexpr double kTwoOverPi = 0.63661977236758134308;
  constexpr double kHalfPiHi = 1.5707963267341256e+00, kHalfPiLo = 6.0771005065061922e-11;
  const int q = static_cast<int>(x * kTwoOverPi + 0.5);
  const double r = (x - q * kHalfPiHi) - q * kHalfPiLo;
  const double r2 = r * r, r4 = r2 * r2;
  // Estrin's scheme: shorter chains of dependent products than Horner's.
  const double sr = r * ((1.0 - r2 * (1.0 / 6)) + r4 * ((1.0 / 120 - r2 * (1.0 / 5040)) + r4 * (1.0 / 362880)));
  const double cr =
      (1.0 - r2 * 0.5) + r4 * ((1.0 / 24 - r2 * (1.0 / 720)) + r4 * (1.0 / 40320 - r2 * (1.0 / 3628800)));
  // On the bit patterns: odd quadrants swap the two (cos taking -sin), the
  // upper two negate both.
  constexpr std::uint64_t kSign = std::uint64_t(1) << 63;
  const std::uint64_t odd = 0 - static_cast<std::uint64_t>(q & 1), negate = static_cast<std::uint64_t>(q & 2) << 62;
  const auto sb = std::bit_cast<std::uint64_t>(sr), cb = std::bit_cast<std::uint64_t>(cr);
  s = std::bit_cast<double>(((sb & ~odd) | (cb & odd)) ^ negate);
  c = std::bit_cast<double>(((cb & ~odd) | ((sb ^ kSign) & odd)) ^ negate);
}

// The nearest integer to v if every value within `margin` of v rounds to
// it, else false.
inline bool clearRound(double v, double margin, int& out) {
  if (!(std::fabs(v) < 1e9)) return false;
  const double f = std::floor(v + 0.5);
  if (std::fabs(v - f) > 0.5 - margin) return false;
  out = static_cast<int>(f);
  return true;
}
}  // namespace detail

// Draws as Random::insideUnitCircle (two values, in the same order) and
// returns the point times `scale` rounded as roundToInt rounds it. In single
// precision the point is (radius * cosf(angle)) * scale: the library's sine
// and cosine lie within 2^-22 of the true ones (a few units in the last
// place), and the two products add at most 2^-23 of scale, so that point
// lies within scale * 2^-21 of the same expression in double precision with
// the series above (its 3e-9 included). The double gives the cell where
// every value within twice that, scale * 2^-20, rounds to the same integer;
// otherwise (about 4 * scale draws in 2^20: 80 in a million for 20 rooms)
// the single-precision point does, from the same two draws.
inline Coord discCell(eng::Random& random, float scale) {
  const float angle = random.value() * 6.2831853071795864f;
  const float radius = std::sqrt(random.value());
  double s, c;
  detail::sinCos(static_cast<double>(angle), s, c);
  const double r = static_cast<double>(radius) * static_cast<double>(scale);
  const double margin = std::fabs(static_cast<double>(scale)) * 0x1p-20;
  Coord cell;
  if (detail::clearRound(r * c, margin, cell.x) && detail::clearRound(r * s, margin, cell.y)) return cell;
  const eng::Vec2 p = eng::Vec2(radius * std::cos(angle), radius * std::sin(angle)) * scale;
  return Coord(eng::roundToInt(p.x), eng::roundToInt(p.y));
}

}  // namespace generation

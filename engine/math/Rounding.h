#pragma once
// Rounding helpers shared by the generator and the scripts. Each precision
// rounds in its own type (a float is never widened first, so float code
// rounds exactly as it computes). Results outside the int range saturate to
// INT_MIN / INT_MAX and NaN gives 0: converting such a value to int directly
// is undefined behaviour.
#include <cmath>
#include <cstdint>
#include <limits>
#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

namespace eng {

namespace detail {
template <class F>
inline int saturateToInt(F v) {
  if (std::isnan(v)) return 0;
  // -2^31 and 2^31 are exact in both float and double.
  constexpr F lo = static_cast<F>(std::numeric_limits<int>::min());
  constexpr F hi = -lo;
  if (v <= lo) return std::numeric_limits<int>::min();
  if (v >= hi) return std::numeric_limits<int>::max();
  return static_cast<int>(v);
}
}  // namespace detail

// The integer closest to v; an exact half goes to the even integer
// (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
inline int roundToInt(double v) { return detail::saturateToInt(std::nearbyint(v)); }
inline int roundToInt(float v) {
#if defined(__SSE2__)
  // One conversion in the current rounding mode, as nearbyint rounds; it
  // answers INT_MIN for NaN and for values out of range (and for INT_MIN
  // itself), which take the general path below. The generator rounds twice
  // per separation push, and without SSE4.1 nearbyintf is a library call.
  const int r = _mm_cvtss_si32(_mm_set_ss(v));
  if (r != std::numeric_limits<int>::min()) return r;
#endif
  return detail::saturateToInt(std::nearbyint(v));
}
inline int roundToInt(int v) { return v; }
// The largest integer not above v.
inline int floorToInt(double v) { return detail::saturateToInt(std::floor(v)); }
inline int floorToInt(float v) { return detail::saturateToInt(std::floor(v)); }
inline int floorToInt(int v) { return v; }
// The smallest integer not below v.
inline int ceilToInt(double v) { return detail::saturateToInt(std::ceil(v)); }
inline int ceilToInt(float v) { return detail::saturateToInt(std::ceil(v)); }
inline int ceilToInt(int v) { return v; }

}  // namespace eng

#pragma once
// Rounding helpers shared by the generator and the scripts.
#include <cmath>
#include <cstdint>

namespace eng {

// The integer closest to v; an exact half goes to the even integer
// (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
inline int roundToInt(double v) { return static_cast<int>(std::nearbyint(v)); }
inline int roundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
// The largest integer not above v.
inline int floorToInt(double v) { return static_cast<int>(std::floor(v)); }
inline int floorToInt(float v) { return static_cast<int>(std::floor(v)); }
inline int ceilToInt(double v) { return static_cast<int>(std::ceil(v)); }
inline int ceilToInt(float v) { return static_cast<int>(std::ceil(v)); }

}  // namespace eng

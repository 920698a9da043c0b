#pragma once
// eng::roundToInt for floats, with the common case in one instruction where
// the machine has it (the default x86-64 target has no rounding instruction,
// so roundToInt calls nearbyintf and then tests the range).
#include <limits>
#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

#include "engine/math/Rounding.h"

namespace generation {

// The conversion rounds in the current rounding mode, as nearbyint does,
// and answers INT_MIN for NaN and for values out of range (and for INT_MIN
// itself); those go through roundToInt, so every result is roundToInt's.
inline int nearestInt(float v) {
#if defined(__SSE2__)
  const int r = _mm_cvtss_si32(_mm_set_ss(v));
  if (r != std::numeric_limits<int>::min()) return r;
#endif
  return eng::roundToInt(v);
}

}  // namespace generation

#pragma once
// Comparisons of vectors and rotations for the math and transform tests.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace mathtest {

inline std::string str(eng::Vec3 v) {
  std::ostringstream os;
  os.precision(9);
  os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
  return os.str();
}

inline ::testing::AssertionResult near(eng::Vec3 a, eng::Vec3 b, float tol = 1e-4f) {
  if (std::abs(a.x - b.x) <= tol && std::abs(a.y - b.y) <= tol && std::abs(a.z - b.z) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << str(a) << " is not " << str(b);
}

// Same rotation (q and -q are the same) within `degrees`.
inline ::testing::AssertionResult sameRotation(const eng::Quat& a, const eng::Quat& b, float degrees = 1e-3f) {
  float d = eng::angleBetween(a, b);
  if (d <= degrees) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "rotations differ by " << d << " degrees";
}

}  // namespace mathtest

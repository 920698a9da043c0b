// Turning one direction into another, and interpolating rotations.
#include <gtest/gtest.h>

#include "MathTestUtil.h"

namespace eng {
namespace {

using mathtest::near;
using mathtest::sameRotation;

TEST(QuatOps, FromToRotationTurnsOneDirectionIntoTheOther) {
  struct Case {
    Vec3 from, to;
  } cases[] = {
      {{1, 0, 0}, {0, 1, 0}}, {{0, 0, 2}, {3, 0, 0}}, {{1, 1, 0}, {1, 1, 0}},
      {{0, 0, 1}, {0, 0, -1}},  // opposite: some half turn
      {{1, 0, 0}, {-1, 0, 0}}, {{0.3f, -0.2f, 0.9f}, {-0.3f, 0.2f, -0.9f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(mathtest::str(c.from) + " -> " + mathtest::str(c.to));
    EXPECT_TRUE(near(Quat::fromToRotation(c.from, c.to) * c.from.normalized(), c.to.normalized(), 1e-5f));
  }
  EXPECT_TRUE(sameRotation(Quat::fromToRotation({}, {1, 0, 0}), Quat{}));
}

TEST(QuatOps, SlerpAndNlerp) {
  const Quat a = Quat::euler(0, 10, 0), b = Quat::euler(0, 100, 0);
  for (auto f : {slerp, nlerp}) {
    EXPECT_TRUE(sameRotation(f(a, b, 0), a));
    EXPECT_TRUE(sameRotation(f(a, b, 1), b));
  }
  EXPECT_TRUE(sameRotation(slerp(a, b, 0.25f), Quat::euler(0, 32.5f, 0)));  // constant speed
  // The shorter way, even when the two are stored with opposite signs.
  const Quat c = Quat::euler(0, 170, 0), d = Quat::euler(0, -170, 0);
  const Quat negD{-d.x, -d.y, -d.z, -d.w};
  EXPECT_TRUE(sameRotation(slerp(c, negD, 0.5f), Quat::euler(0, 180, 0), 1e-2f));
  EXPECT_TRUE(sameRotation(slerp(c, d, 0.5f), Quat::euler(0, 180, 0), 1e-2f));
}

}  // namespace
}  // namespace eng

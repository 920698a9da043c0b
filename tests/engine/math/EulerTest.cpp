// The Euler convention and its readback: round trips, [0, 360), negated
// angles, gimbal lock; and the quaternion helpers the transforms use.
#include <gtest/gtest.h>

#include "MathTestUtil.h"
#include "engine/core/Random.h"
#include "engine/math/Quat.h"

namespace mathtest {
namespace {

using eng::Quat;
using eng::Vec3;

// The signbit test rejects -0.0, which compares equal to 0 and would pass the range check. NaN
// fails the comparisons.
bool inRange(float a) { return a >= 0.0f && a < 360.0f && !std::signbit(a); }

TEST(EulerTest, ConventionIsYawOfPitchOfRoll) {
  EXPECT_TRUE(near(Quat::euler(0, 90, 0) * Vec3::forward(), Vec3::right())) << "positive yaw turns +z to +x";
  EXPECT_TRUE(near(Quat::euler(90, 0, 0) * Vec3::forward(), {0, -1, 0})) << "positive pitch turns +z down";
  EXPECT_TRUE(near(Quat::euler(0, 0, 90) * Vec3::right(), Vec3::up())) << "positive roll turns +x up";
  // The rightmost factor acts first: roll about z, then pitch about x, then yaw about y. euler()
  // takes its arguments as pitch, yaw, roll, hence (20, 30, 10) below.
  Quat composed = Quat::angleAxis(30, Vec3::up()) * Quat::angleAxis(20, Vec3::right()) *
                  Quat::angleAxis(10, Vec3::forward());
  EXPECT_TRUE(sameRotation(Quat::euler(20, 30, 10), composed, 1e-4f));
}

TEST(EulerTest, RoundTripsOfCanonicalAngles) {
  // Each pitch lies in [0, 90) or (270, 360), so the same three angles can be expected back and
  // not just an equal rotation. With a pitch such as 120 the readback would pick another triple.
  const Vec3 cases[] = {{0, 0, 0},        {30, 0, 0},        {0, 45, 0},       {0, 0, 60},
                        {10, 20, 30},     {330, 200, 100},   {45, 315, 270},   {89, 10, 20},
                        {271, 350, 5},    {10.5f, 20.25f, 30.75f}, {0, 359.5f, 0}, {0, 0.25f, 0},
                        {89.5f, 123, 77}, {270.5f, 5, 300},  {0, 180, 0},      {60, 180, 180}};
  // Closer to +-90 a single-precision rotation no longer fixes yaw and roll
  // apart (at 89.9 only to 0.002 degrees); there the readback is checked for
  // giving the same rotation, below.
  for (Vec3 e : cases) {
    Vec3 back = Quat::euler(e).eulerAngles();
    EXPECT_TRUE(near(back, e, 2e-3f)) << "from " << str(e);
  }
}

TEST(EulerTest, ReadbackIsInZeroTo360AndWholeAnglesAreExact) {
  struct Case {
    Vec3 in, out;
  };
  // These are compared exactly, so the readback has to land on whole degrees: -90 becomes 270, and
  // 450 becomes 450 - 360 = 90.
  const Case cases[] = {
      {{0, -90, 0}, {0, 270, 0}},  {{-30, 0, 0}, {330, 0, 0}},   {{0, 0, -45}, {0, 0, 315}},
      {{0, 450, 0}, {0, 90, 0}},   {{0, -360, 0}, {0, 0, 0}},    {{-10, -20, -30}, {350, 340, 330}},
      {{0, 720, 0}, {0, 0, 0}},    {{0, -0.0f, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    Vec3 back = Quat::euler(c.in).eulerAngles();
    EXPECT_EQ(back, c.out) << str(c.in) << " read back as " << str(back);
    // EXPECT_EQ treats -0.0 and 0 as equal, so the sign of a zero is caught here.
    EXPECT_TRUE(inRange(back.x) && inRange(back.y) && inRange(back.z)) << str(back);
  }
  // Any rotation: components in [0, 360), and the same rotation again.
  eng::Random r(9);
  for (int i = 0; i < 2000; ++i) {
    Vec3 e{r.range(-720.0f, 720.0f), r.range(-720.0f, 720.0f), r.range(-720.0f, 720.0f)};
    Quat q = Quat::euler(e);
    Vec3 back = q.eulerAngles();
    ASSERT_TRUE(inRange(back.x) && inRange(back.y) && inRange(back.z)) << str(back);
    // Every rotation has a triple with pitch within +-90: (120, 0, 0) is the same turn as (60,
    // 180, 180). This fixes which of the two is returned.
    ASSERT_TRUE(back.x <= 90 || back.x >= 270) << "pitch stays within +-90: " << str(back);
    ASSERT_TRUE(sameRotation(Quat::euler(back), q)) << "from " << str(e) << " read " << str(back);
  }
}

TEST(EulerTest, GimbalLockReadsBackAnEquivalentRotation) {
  // At a pitch of +-90 yaw and roll turn about the same axis; the readback
  // gives all of that turn to yaw.
  const float pitches[] = {90, -90, 270, 89.9999f, -89.9999f};
  // At these pitches only the rotation is compared. Whether the readback still separates yaw from
  // roll or already merges them is left open.
  const float nearLock[] = {89.9f, 89.99f, -89.9f, -89.99f, 89.999f};
  for (float x : nearLock)
    for (Vec3 yr : {Vec3{0, 30, 40}, Vec3{0, 200, 100}}) {
      Quat q = Quat::euler(x, yr.y, yr.z);
      EXPECT_TRUE(sameRotation(Quat::euler(q.eulerAngles()), q)) << x << " read " << str(q.eulerAngles());
    }
  // The x of each entry is a placeholder; the pitch comes from the outer loop.
  const Vec3 yawRoll[] = {{0, 0, 0}, {0, 30, 0}, {0, 0, 30}, {0, 30, 40}, {0, 200, 100}, {0, -45, 10}, {0, 359, 1}};
  for (float x : pitches)
    for (Vec3 yr : yawRoll) {
      Vec3 e{x, yr.y, yr.z};
      Quat q = Quat::euler(e);
      Vec3 back = q.eulerAngles();
      EXPECT_TRUE(sameRotation(Quat::euler(back), q)) << "from " << str(e) << " read " << str(back);
      // -90 and 270 are the same pitch and both read back as 270. 89.9999 and -89.9999 are close
      // enough to snap to exactly 90 and 270.
      EXPECT_EQ(back.x, x > 0 && x < 180 ? 90.0f : 270.0f) << "from " << str(e) << " read " << str(back);
      // With all the turn in yaw, pitch 90, yaw 30 and roll 40 read back as yaw 30 - 40 = -10, so
      // 350. At pitch -90 the roll adds instead: 30 + 40 = 70.
      EXPECT_EQ(back.z, 0.0f) << "from " << str(e) << " read " << str(back);
      EXPECT_TRUE(inRange(back.y)) << str(back);
    }
  // Close to the lock but outside it, roll is still read back.
  Vec3 back = Quat::euler(89.5f, 10, 20).eulerAngles();
  EXPECT_TRUE(near(back, {89.5f, 10, 20}, 0.01f)) << str(back);
}

TEST(EulerTest, QuaternionHelpers) {
  // The cosine of half of 0.01 degrees rounds to 1 in single precision, so taking the angle from
  // the dot product alone would give 0 and fail here.
  EXPECT_NEAR(eng::angleBetween(Quat::euler(0, 0, 0), Quat::euler(0, 0.01f, 0)), 0.01f, 1e-4f);
  EXPECT_NEAR(eng::angleBetween(Quat::euler(10, 20, 30), Quat::euler(10, 20, 30)), 0.0f, 1e-5f);
  EXPECT_NEAR(eng::angleBetween(Quat::euler(0, 10, 0), Quat::euler(0, 100, 0)), 90.0f, 1e-3f);
  Quat q = Quat::euler(10, 20, 30);
  // Negating all four components leaves the rotation unchanged, so the angle must be 0 and not
  // 360.
  Quat neg{-q.x, -q.y, -q.z, -q.w};
  EXPECT_NEAR(eng::angleBetween(q, neg), 0.0f, 1e-5f);
  EXPECT_TRUE(sameRotation(q * q.inverse(), Quat::identity()));

  EXPECT_EQ(Quat::angleAxis(45, Vec3::zero()), Quat::identity()) << "no axis: no turn";

  // Straight up and straight down are parallel to the usual up vector and need a fallback for the
  // right axis. Only the forward direction is compared, because the turn about it is not fixed
  // there. {1, 2, 3} shows that the input need not have unit length.
  const Vec3 dirs[] = {{0, 0, 1}, {1, 0, 0}, {-1, 0, 0}, {0, 0, -1}, {1, 2, 3}, {0, 1, 0}, {0, -1, 0}};
  for (Vec3 d : dirs) {
    Quat look = Quat::lookRotation(d);
    EXPECT_TRUE(near(look * Vec3::forward(), d.normalized())) << str(d);
  }
  EXPECT_TRUE(near(Quat::lookRotation({1, 0, 1}) * Vec3::up(), Vec3::up())) << "upright when it can be";

  // -1e-9f + 360 rounds to 360.0f, which lies outside the half-open range, so the expected result
  // is 0. 725 needs two turns taken off: 725 - 720 = 5.
  const float angles[][2] = {{0, 0}, {360, 0}, {-90, 270}, {725, 5}, {-0.0f, 0}, {359.75f, 359.75f}, {-1e-9f, 0}};
  for (auto& a : angles) {
    EXPECT_EQ(eng::normalizeAngle(a[0]), a[1]) << a[0];
    EXPECT_TRUE(inRange(eng::normalizeAngle(a[0]))) << a[0];
  }
}

}  // namespace
}  // namespace mathtest

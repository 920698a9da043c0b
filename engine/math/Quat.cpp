#include "engine/math/Quat.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
constexpr double kDegToRad = 3.14159265358979323846 / 180.0;
constexpr double kRadToDeg = 180.0 / 3.14159265358979323846;
constexpr double kPi = 3.14159265358979323846;
// Below this cosine of the pitch (a pitch within 0.0006 degrees of +-90) the
// roll cannot be told from the yaw in single precision.
constexpr double kGimbalLock = 1e-5;
}  // namespace

float normalizeAngle(float degrees) {
  double a = std::fmod(static_cast<double>(degrees), 360.0);
  if (a < 0) a += 360.0;
  float r = static_cast<float>(a);
  if (r >= 360.0f || r == 0.0f) return 0.0f;  // also turns -0 into +0
  return r;
}

Quat Quat::angleAxis(float degrees, Vec3 axis) {
  Vec3 n = axis.normalized();
  if (n.sqrLength() == 0) return identity();  // no axis: no turn
  double h = degrees * kDegToRad * 0.5;
  float s = static_cast<float>(std::sin(h));
  return {n.x * s, n.y * s, n.z * s, static_cast<float>(std::cos(h))};
}

namespace {

// The half-angle sine and cosine of a turn, as angleAxis takes them; a zero
// angle (most of a level's turns are about one axis) costs no sine:
// sin(+-0) is +-0 and cos(+-0) is 1 exactly.
struct HalfTurn {
  float s, c;
};
HalfTurn halfTurn(float degrees) {
  const double h = degrees * kDegToRad * 0.5;
  if (h == 0) return {static_cast<float>(h), 1.0f};
  return {static_cast<float>(std::sin(h)), static_cast<float>(std::cos(h))};
}

}  // namespace

Quat Quat::euler(float xDeg, float yDeg, float zDeg) {
  // angleAxis about the unit axes, whose normalised form is the axis itself.
  const HalfTurn ty = halfTurn(yDeg), tx = halfTurn(xDeg), tz = halfTurn(zDeg);
  const Quat ry{0.0f * ty.s, 1.0f * ty.s, 0.0f * ty.s, ty.c};
  const Quat rx{1.0f * tx.s, 0.0f * tx.s, 0.0f * tx.s, tx.c};
  const Quat rz{0.0f * tz.s, 0.0f * tz.s, 1.0f * tz.s, tz.c};
  return ry * rx * rz;
}

Quat Quat::normalized() const {
  float l = std::sqrt(x * x + y * y + z * z + w * w);
  if (l < 1e-12f) return identity();
  return {x / l, y / l, z / l, w / l};
}

Vec3 Quat::eulerAngles() const {
  // Entries of R = Ry(y) * Rx(x) * Rz(z), in double; s = 2 / |q|^2 also
  // serves quaternions that have drifted from unit length.
  const double qx = x, qy = y, qz = z, qw = w;
  const double n = qx * qx + qy * qy + qz * qz + qw * qw;
  if (n < 1e-30) return {0, 0, 0};
  const double s = 2.0 / n;
  const double m00 = 1 - s * (qy * qy + qz * qz), m01 = s * (qx * qy - qw * qz), m02 = s * (qx * qz + qw * qy);
  const double m10 = s * (qx * qy + qw * qz), m11 = 1 - s * (qx * qx + qz * qz), m12 = s * (qy * qz - qw * qx);
  // Row 1 of R is (cos x sin z, cos x cos z, -sin x): pitch by atan2, which
  // stays exact near +-90 where asin does not; roll from the same row.
  const double sinX = -m12;
  const double cosX = std::hypot(m10, m11);
  double ax, az;
  if (cosX > kGimbalLock) {
    ax = std::atan2(sinX, cosX);
    az = std::atan2(m10, m11);
  } else {
    // Gimbal lock: yaw and roll turn about the same axis; all of it goes to yaw.
    ax = sinX > 0 ? kPi / 2 : -kPi / 2;
    az = 0;
  }
  // Yaw from what is left once pitch and roll are taken off,
  // R * Rz(-z) * Rx(-x) = Ry(y): any error of the roll near the lock is
  // taken up here, so the angles always give back this rotation.
  const double cx = std::cos(ax), sx = std::sin(ax), cz = std::cos(az), sz = std::sin(az);
  const double n00 = m00 * cz - m01 * sz;
  const double n02 = (m00 * sz + m01 * cz) * sx + m02 * cx;
  const double ay = std::atan2(n02, n00);
  auto snap = [](double deg) {
    // Readback noise such as 359.99997 or 1e-5 goes to the whole angle it stands for.
    double r = std::round(deg);
    if (std::abs(deg - r) < 1e-3) deg = r;
    return normalizeAngle(static_cast<float>(deg));
  };
  return {snap(ax * kRadToDeg), snap(ay * kRadToDeg), snap(az * kRadToDeg)};
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
  Vec3 f = forward.normalized();
  if (f.sqrLength() == 0) return identity();
  Vec3 r = cross(up, f).normalized();
  if (r.sqrLength() == 0) r = cross(Vec3{0, 0, 1}, f).normalized();
  if (r.sqrLength() == 0) r = Vec3{1, 0, 0};
  Vec3 u = cross(f, r);
  // Columns r, u, f form the rotation matrix.
  double m00 = r.x, m01 = u.x, m02 = f.x;
  double m10 = r.y, m11 = u.y, m12 = f.y;
  double m20 = r.z, m21 = u.z, m22 = f.z;
  double tr = m00 + m11 + m22;
  Quat q;
  if (tr > 0) {
    double s = std::sqrt(tr + 1.0) * 2;
    q = {float((m21 - m12) / s), float((m02 - m20) / s), float((m10 - m01) / s), float(0.25 * s)};
  } else if (m00 > m11 && m00 > m22) {
    double s = std::sqrt(1.0 + m00 - m11 - m22) * 2;
    q = {float(0.25 * s), float((m01 + m10) / s), float((m02 + m20) / s), float((m21 - m12) / s)};
  } else if (m11 > m22) {
    double s = std::sqrt(1.0 + m11 - m00 - m22) * 2;
    q = {float((m01 + m10) / s), float(0.25 * s), float((m12 + m21) / s), float((m02 - m20) / s)};
  } else {
    double s = std::sqrt(1.0 + m22 - m00 - m11) * 2;
    q = {float((m02 + m20) / s), float((m12 + m21) / s), float(0.25 * s), float((m10 - m01) / s)};
  }
  return q.normalized();
}

Quat Quat::fromToRotation(Vec3 from, Vec3 to) {
  const Vec3 a = from.normalized(), b = to.normalized();
  if (a.sqrLength() == 0 || b.sqrLength() == 0) return identity();
  const float c = dot(a, b);
  if (c < -0.999999f) {
    // Opposite directions: any perpendicular axis serves; take the one
    // nearest to a world axis so the result is stable.
    Vec3 axis = cross(Vec3{1, 0, 0}, a);
    if (axis.sqrLength() < 1e-6f) axis = cross(Vec3{0, 1, 0}, a);
    axis = axis.normalized();
    return {axis.x, axis.y, axis.z, 0};
  }
  // Half-angle form: q = (a x b, 1 + a.b), normalised.
  const Vec3 v = cross(a, b);
  return Quat{v.x, v.y, v.z, 1 + c}.normalized();
}

Quat nlerp(const Quat& a, const Quat& b, float t) {
  const float s = dot(a, b) < 0 ? -1.0f : 1.0f;
  return Quat{a.x + (s * b.x - a.x) * t, a.y + (s * b.y - a.y) * t, a.z + (s * b.z - a.z) * t,
              a.w + (s * b.w - a.w) * t}
      .normalized();
}

Quat slerp(const Quat& a, const Quat& b, float t) {
  double c = dot(a, b);
  const double s = c < 0 ? -1.0 : 1.0;
  c *= s;
  // Nearly the same rotation: the linear blend is exact enough and avoids
  // dividing by a vanishing sine.
  if (c > 0.9995) return nlerp(a, b, t);
  const double theta = std::acos(std::min(1.0, c));
  const double sinTheta = std::sin(theta);
  const double wa = std::sin((1 - t) * theta) / sinTheta, wb = s * std::sin(t * theta) / sinTheta;
  return Quat{float(wa * a.x + wb * b.x), float(wa * a.y + wb * b.y), float(wa * a.z + wb * b.z),
              float(wa * a.w + wb * b.w)}
      .normalized();
}

float angleBetween(const Quat& a, const Quat& b) {
  // The relative turn conj(a) * b in double; its angle is 2 atan2(|v|, |w|),
  // exact for small angles (acos near 1 is not) and for unnormalised input.
  const double aw = a.w, ax = a.x, ay = a.y, az = a.z, bw = b.w, bx = b.x, by = b.y, bz = b.z;
  const double w = aw * bw + ax * bx + ay * by + az * bz;
  const double x = aw * bx - ax * bw - ay * bz + az * by;
  const double y = aw * by + ax * bz - ay * bw - az * bx;
  const double z = aw * bz - ax * by + ay * bx - az * bw;
  const double v = std::sqrt(x * x + y * y + z * z);
  return static_cast<float>(2.0 * std::atan2(v, std::abs(w)) * kRadToDeg);
}

}  // namespace eng

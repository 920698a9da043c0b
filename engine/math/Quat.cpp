#include "engine/math/Quat.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
constexpr double kDegToRad = 3.14159265358979323846 / 180.0;
constexpr double kRadToDeg = 180.0 / 3.14159265358979323846;
}  // namespace

float normalizeAngle(float degrees) {
  double a = std::fmod(static_cast<double>(degrees), 360.0);
  if (a < 0) a += 360.0;
  float r = static_cast<float>(a);
  return r >= 360.0f ? 0.0f : r;
}

Quat Quat::angleAxis(float degrees, Vec3 axis) {
  Vec3 n = axis.normalized();
  double h = degrees * kDegToRad * 0.5;
  float s = static_cast<float>(std::sin(h));
  return {n.x * s, n.y * s, n.z * s, static_cast<float>(std::cos(h))};
}

Quat Quat::euler(float xDeg, float yDeg, float zDeg) {
  return angleAxis(yDeg, {0, 1, 0}) * angleAxis(xDeg, {1, 0, 0}) * angleAxis(zDeg, {0, 0, 1});
}

Quat Quat::normalized() const {
  float l = std::sqrt(x * x + y * y + z * z + w * w);
  if (l < 1e-12f) return identity();
  return {x / l, y / l, z / l, w / l};
}

Vec3 Quat::eulerAngles() const {
  // Rotation matrix entries of R = Ry * Rx * Rz, in double for a clean readback.
  double qx = x, qy = y, qz = z, qw = w;
  double m12 = 2 * (qy * qz - qw * qx);   // row 1, column 2
  double m02 = 2 * (qx * qz + qw * qy);
  double m22 = 1 - 2 * (qx * qx + qy * qy);
  double m10 = 2 * (qx * qy + qw * qz);
  double m11 = 1 - 2 * (qx * qx + qz * qz);
  double m00 = 1 - 2 * (qy * qy + qz * qz);
  double m01 = 2 * (qx * qy - qw * qz);
  double sx = std::clamp(-m12, -1.0, 1.0);
  double ax = std::asin(sx);
  double ay, az;
  if (std::abs(sx) < 0.9999999) {
    ay = std::atan2(m02, m22);
    az = std::atan2(m10, m11);
  } else {
    // Gimbal lock: put all of the remaining turn into yaw.
    ay = std::atan2(sx > 0 ? m01 : -m01, m00);
    az = 0;
  }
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

float angleBetween(const Quat& a, const Quat& b) {
  float d = std::abs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
  d = std::min(d, 1.0f);
  return static_cast<float>(2.0 * std::acos(d) * kRadToDeg);
}

}  // namespace eng

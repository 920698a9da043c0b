/*
 * Builds placement and camera matrices and applies them to column vectors, so in a product the
 * right-hand matrix acts first. A view matrix is the inverse of the camera's unscaled placement,
 * made by trs and inverseAffine. transformPoint and transformVector use the top three rows and
 * don't divide by w, so a perspective projection needs that done by the caller.
 */
#include "engine/math/Mat4.h"

#include <cmath>

namespace eng {

// Scales, then rotates, then moves. The c values are the rotation matrix of q, which must have
// unit length; each column is a rotated axis times its scale. With y = w = 0.7071, c02 is 1 and
// c22 is 0, so +z turns to +x.
Mat4 Mat4::trs(Vec3 t, const Quat& q, Vec3 s) {
  Mat4 r;
  float x = q.x, y = q.y, z = q.z, w = q.w;
  float c00 = 1 - 2 * (y * y + z * z), c01 = 2 * (x * y - w * z), c02 = 2 * (x * z + w * y);
  float c10 = 2 * (x * y + w * z), c11 = 1 - 2 * (x * x + z * z), c12 = 2 * (y * z - w * x);
  float c20 = 2 * (x * z - w * y), c21 = 2 * (y * z + w * x), c22 = 1 - 2 * (x * x + y * y);
  r.at(0, 0) = c00 * s.x; r.at(0, 1) = c01 * s.y; r.at(0, 2) = c02 * s.z; r.at(0, 3) = t.x;
  r.at(1, 0) = c10 * s.x; r.at(1, 1) = c11 * s.y; r.at(1, 2) = c12 * s.z; r.at(1, 3) = t.y;
  r.at(2, 0) = c20 * s.x; r.at(2, 1) = c21 * s.y; r.at(2, 2) = c22 * s.z; r.at(2, 3) = t.z;
  return r;
}

Mat4 Mat4::perspective(float fovYDeg, float aspect, float n, float f) {
  Mat4 r;
  float t = 1.0f / std::tan(fovYDeg * 3.14159265f / 360.0f);
  r.m[0] = t / aspect; r.m[5] = t;
  // Camera looks along +z in view space; depth maps to [-1, 1].
  r.m[10] = (f + n) / (f - n); r.m[11] = 1;
  // m[11] = 1 makes clip w the view depth. At z = n the depth row gives -n, and -n / n = -1; at z
  // = f it gives f, and f / f = 1.
  r.m[14] = -2 * f * n / (f - n); r.m[15] = 0;
  return r;
}

Mat4 Mat4::orthographic(float halfHeight, float aspect, float n, float f) {
  Mat4 r;
  r.m[0] = 1.0f / (halfHeight * aspect);
  r.m[5] = 1.0f / halfHeight;
  r.m[10] = 2.0f / (f - n);
  r.m[14] = -(f + n) / (f - n);
  return r;
}

Mat4 Mat4::view(Vec3 eye, const Quat& rotation) {
  return trs(eye, rotation, Vec3::one()).inverseAffine();
}

Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += at(row, k) * o.at(k, c);
      r.at(row, c) = s;
    }
  return r;
}

Vec3 Mat4::transformPoint(Vec3 p) const {
  return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
          at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
          at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}

Vec3 Mat4::transformVector(Vec3 v) const {
  return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z,
          at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
          at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

Mat4 Mat4::inverseAffine() const {
  // Invert the upper 3x3 by cofactors, then the translation.
  double a = at(0, 0), b = at(0, 1), c = at(0, 2);
  double d = at(1, 0), e = at(1, 1), f = at(1, 2);
  double g = at(2, 0), h = at(2, 1), i = at(2, 2);
  double A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
  double det = a * A + b * B + c * C;
  Mat4 r;
  // A matrix that flattens space, such as one with a zero scale, has no inverse and gives the
  // identity.
  if (std::abs(det) < 1e-30) return r;
  double inv = 1.0 / det;
  double m00 = A * inv, m01 = -(b * i - c * h) * inv, m02 = (b * f - c * e) * inv;
  double m10 = B * inv, m11 = (a * i - c * g) * inv, m12 = -(a * f - c * d) * inv;
  double m20 = C * inv, m21 = -(a * h - b * g) * inv, m22 = (a * e - b * d) * inv;
  double tx = at(0, 3), ty = at(1, 3), tz = at(2, 3);
  r.at(0, 0) = float(m00); r.at(0, 1) = float(m01); r.at(0, 2) = float(m02);
  r.at(1, 0) = float(m10); r.at(1, 1) = float(m11); r.at(1, 2) = float(m12);
  r.at(2, 0) = float(m20); r.at(2, 1) = float(m21); r.at(2, 2) = float(m22);
  // The inverse's offset is the old translation turned by the inverted 3x3 and negated.
  r.at(0, 3) = float(-(m00 * tx + m01 * ty + m02 * tz));
  r.at(1, 3) = float(-(m10 * tx + m11 * ty + m12 * tz));
  r.at(2, 3) = float(-(m20 * tx + m21 * ty + m22 * tz));
  return r;
}

}  // namespace eng

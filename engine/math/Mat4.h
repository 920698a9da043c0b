#pragma once
// Column-major 4x4 matrices for placements (translation, rotation, scale) and cameras.
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace eng {

struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // m[col * 4 + row]

  static Mat4 identity() { return {}; }
  static Mat4 trs(Vec3 t, const Quat& r, Vec3 s);
  static Mat4 perspective(float fovYDeg, float aspect, float zNear, float zFar);
  static Mat4 orthographic(float halfHeight, float aspect, float zNear, float zFar);
  // View matrix of a camera at eye looking along the rotation's forward (+z).
  static Mat4 view(Vec3 eye, const Quat& rotation);

  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }
  Mat4 operator*(const Mat4& o) const;
  Vec3 transformPoint(Vec3 p) const;
  Vec3 transformVector(Vec3 v) const;
  // Inverse of an affine matrix (last row 0 0 0 1).
  Mat4 inverseAffine() const;
};

}  // namespace eng

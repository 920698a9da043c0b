#pragma once
// Rotations as unit quaternions.
//
// Euler convention (the one used everywhere in the engine): angles in degrees
// (x, y, z) about the world axes; a rotation from Euler angles turns first
// about z (roll), then about x (pitch), then about y (yaw):
//   q = Ry(y) * Rx(x) * Rz(z).
// A positive yaw turns +z (forward) towards +x (right), a positive pitch turns
// +z down, a positive roll turns +x up. Angles read back from a rotation are
// normalised to [0, 360), with the pitch in [0, 90] or [270, 360) (that is,
// -90..90); at a pitch of exactly +-90 (gimbal lock) the roll reads back as 0
// and the whole turn about the vertical as yaw. Readback within 0.001 degrees
// of a whole angle gives that whole angle, so euler(0, -90, 0) reads (0, 270, 0).
#include "engine/math/Vec.h"

namespace eng {

struct Quat {
  float x = 0, y = 0, z = 0, w = 1;

  constexpr Quat() = default;
  constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quat identity() { return {}; }
  // A zero axis gives the identity.
  static Quat angleAxis(float degrees, Vec3 axis);
  static Quat euler(float xDeg, float yDeg, float zDeg);
  static Quat euler(Vec3 deg) { return euler(deg.x, deg.y, deg.z); }
  // Rotation that looks along forward with the given up direction.
  static Quat lookRotation(Vec3 forward, Vec3 up = Vec3::up());
  // The smallest rotation that turns direction `from` into direction `to`
  // (identity when either is zero; a half turn about a perpendicular axis
  // when they are opposite).
  static Quat fromToRotation(Vec3 from, Vec3 to);

  // Euler angles of this rotation in the convention above, each in [0, 360).
  Vec3 eulerAngles() const;
  Quat inverse() const { return {-x, -y, -z, w}; }
  Quat normalized() const;

  Quat operator*(const Quat& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y,
            w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w,
            w * o.w - x * o.x - y * o.y - z * o.z};
  }
  Vec3 operator*(Vec3 v) const {
    Vec3 u{x, y, z};
    Vec3 t = cross(u, v) * 2.0f;
    return v + t * w + cross(u, t);
  }
  constexpr bool operator==(const Quat&) const = default;
};

constexpr float dot(const Quat& a, const Quat& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
// Interpolation along the shorter arc: t = 0 gives a, t = 1 gives b (as the
// same rotation, perhaps with the opposite sign). slerp keeps a constant
// angular speed; nlerp is the cheaper normalised linear blend.
Quat slerp(const Quat& a, const Quat& b, float t);
Quat nlerp(const Quat& a, const Quat& b, float t);

// Angle in degrees between two rotations (q and -q are the same rotation).
float angleBetween(const Quat& a, const Quat& b);
// Maps any angle in degrees to [0, 360).
float normalizeAngle(float degrees);

}  // namespace eng

#include "engine/render/Frustum.h"

#include <cmath>

namespace eng {

Frustum::Frustum(const Mat4& m) : everything_(false) {
  // A point p is inside when w + x, w - x, w + y, w - y, w + z and w - z of
  // m * p are all at least 0: each is a plane in world space.
  auto row = [&](int r) { return Vec3{m.at(r, 0), m.at(r, 1), m.at(r, 2)}; };
  const Vec3 w = row(3);
  const float w3 = m.at(3, 3);
  for (int axis = 0; axis < 3; ++axis) {
    const Vec3 a = row(axis);
    const float a3 = m.at(axis, 3);
    planes_[axis * 2] = {w + a, w3 + a3};
    planes_[axis * 2 + 1] = {w - a, w3 - a3};
  }
}

bool Frustum::intersects(const Bounds& box) const {
  if (everything_ || box.empty()) return true;
  const Vec3 c = box.center();
  const Vec3 e = (box.max - box.min) * 0.5f;
  for (const Plane& p : planes_) {
    // The box's corner furthest along the plane's normal.
    const float reach = std::abs(p.normal.x) * e.x + std::abs(p.normal.y) * e.y + std::abs(p.normal.z) * e.z;
    // Written so that a NaN anywhere keeps the box.
    if (dot(p.normal, c) + p.offset + reach < 0) return false;
  }
  return true;
}

Bounds transformBounds(const Mat4& m, const Bounds& local) {
  if (local.empty()) return local;
  const Vec3 c = m.transformPoint(local.center());
  const Vec3 e = (local.max - local.min) * 0.5f;
  Vec3 r;
  for (int i = 0; i < 3; ++i) {
    const float v = std::abs(m.at(i, 0)) * e.x + std::abs(m.at(i, 1)) * e.y + std::abs(m.at(i, 2)) * e.z;
    (i == 0 ? r.x : i == 1 ? r.y : r.z) = v;
  }
  Bounds out;
  out.min = c - r;
  out.max = c + r;
  return out;
}

}  // namespace eng

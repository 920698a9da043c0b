// The collider kinds' size checks: what the world refuses, with the reason.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"

namespace eng {
namespace {

std::string text(Vec3 v) {
  char b[96];
  std::snprintf(b, sizeof b, "(%g, %g, %g)", v.x, v.y, v.z);
  return b;
}
std::string text(float f) {
  char b[32];
  std::snprintf(b, sizeof b, "%g", f);
  return b;
}
// Zero, negative numbers, infinities and NaN all fail, so a bad field or scale is caught by the
// same test.
bool positive(float f) { return std::isfinite(f) && f > 0; }
std::string scaleNote(Vec3 scale) { return scale == Vec3::one() ? "" : " at the object's scale " + text(scale); }

float axisScale(Vec3 s, CapsuleDirection d) { return d == CapsuleDirection::X ? s.x : d == CapsuleDirection::Y ? s.y : s.z; }
// The larger of the two scales across the axis, so that a stretched capsule keeps a round section.
float acrossScale(Vec3 s, CapsuleDirection d) {
  return d == CapsuleDirection::X ? std::max(s.y, s.z) : d == CapsuleDirection::Y ? std::max(s.x, s.z) : std::max(s.x, s.y);
}

}  // namespace

std::string BoxCollider::sizeFault(Vec3 scale) const {
  const Vec3 s = eng::scale(size, absScale(scale));
  if (positive(s.x) && positive(s.y) && positive(s.z)) return {};
  return "its size " + text(size) + scaleNote(scale) + " must be positive in every axis";
}

std::string SphereCollider::sizeFault(Vec3 scale) const {
  const Vec3 a = absScale(scale);
  // The radius grows with the largest scale, but the smallest is tested too: at scale (1, 1, 0) a
  // radius of 0.5 stays 0.5, yet the sphere is refused.
  if (positive(radius * std::max({a.x, a.y, a.z})) && positive(std::min({a.x, a.y, a.z}))) return {};
  return "its radius " + text(radius) + scaleNote(scale) + " must be positive";
}

// Takes the raw scale and drops mirrors itself. Along Y at scale (2, -3, 1), radius 0.5 becomes 1
// and height 2 becomes 6.
float CapsuleCollider::scaledRadius(Vec3 scale) const { return radius * acrossScale(absScale(scale), direction); }
float CapsuleCollider::scaledHeight(Vec3 scale) const { return height * axisScale(absScale(scale), direction); }

std::string CapsuleCollider::sizeFault(Vec3 scale) const {
  if (positive(scaledRadius(scale)) && positive(scaledHeight(scale))) return {};
  return "its radius " + text(radius) + " and height " + text(height) + scaleNote(scale) + " must be positive";
}

std::string MeshCollider::sizeFault(Vec3 scale) const {
  // makeShape reads whole triples and indexes the vertices without checks, so these tests must
  // stay at least as strict as its loop.
  if (triangles.empty() || triangles.size() % 3 != 0)
    return "its " + std::to_string(triangles.size()) + " triangle indices do not make whole triangles";
  for (std::uint32_t i : triangles)
    if (i >= vertices.size())
      return "its triangle index " + std::to_string(i) + " is past its " + std::to_string(vertices.size()) + " vertices";
  for (Vec3 v : vertices)
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return "a vertex is not a finite number";
  // A mirrored scale passes, since its sign is dropped; a zero in one axis is refused.
  const Vec3 a = absScale(scale);
  if (!positive(a.x) || !positive(a.y) || !positive(a.z)) return "the object's scale " + text(scale) + " flattens it";
  return {};
}

}  // namespace eng

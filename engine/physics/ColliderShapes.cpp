// The collider kinds: their size checks and their Bullet shapes.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"

namespace eng {
namespace {

constexpr float kPi = 3.14159265f;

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
bool positive(float f) { return std::isfinite(f) && f > 0; }
Vec3 absScale(Vec3 s) { return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}; }
std::string scaleNote(Vec3 scale) { return scale == Vec3::one() ? "" : " at the object's scale " + text(scale); }

float axisScale(Vec3 s, CapsuleDirection d) { return d == CapsuleDirection::X ? s.x : d == CapsuleDirection::Y ? s.y : s.z; }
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
  if (positive(radius * std::max({a.x, a.y, a.z})) && positive(std::min({a.x, a.y, a.z}))) return {};
  return "its radius " + text(radius) + scaleNote(scale) + " must be positive";
}

float CapsuleCollider::scaledRadius(Vec3 scale) const { return radius * acrossScale(absScale(scale), direction); }
float CapsuleCollider::scaledHeight(Vec3 scale) const { return height * axisScale(absScale(scale), direction); }

std::string CapsuleCollider::sizeFault(Vec3 scale) const {
  if (positive(scaledRadius(scale)) && positive(scaledHeight(scale))) return {};
  return "its radius " + text(radius) + " and height " + text(height) + scaleNote(scale) + " must be positive";
}

std::string MeshCollider::sizeFault(Vec3 scale) const {
  if (triangles.empty() || triangles.size() % 3 != 0)
    return "its " + std::to_string(triangles.size()) + " triangle indices do not make whole triangles";
  for (std::uint32_t i : triangles)
    if (i >= vertices.size())
      return "its triangle index " + std::to_string(i) + " is past its " + std::to_string(vertices.size()) + " vertices";
  for (Vec3 v : vertices)
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return "a vertex is not a finite number";
  const Vec3 a = absScale(scale);
  if (!positive(a.x) || !positive(a.y) || !positive(a.z)) return "the object's scale " + text(scale) + " flattens it";
  return {};
}

// ---------------------------------------------------------------- Bullet shapes

std::unique_ptr<btCollisionShape> makeShape(const Collider& c, Vec3 scale, std::unique_ptr<btTriangleMesh>& mesh) {
  const Vec3 a = absScale(scale);
  if (auto* box = dynamic_cast<const BoxCollider*>(&c))
    return std::make_unique<btBoxShape>(toBt(eng::scale(box->size, a) * 0.5f));
  if (auto* sphere = dynamic_cast<const SphereCollider*>(&c))
    return std::make_unique<btSphereShape>(sphere->radius * std::max({a.x, a.y, a.z}));
  if (auto* cap = dynamic_cast<const CapsuleCollider*>(&c)) {
    const float r = cap->scaledRadius(scale);
    const float h = cap->scaledHeight(scale);
    if (h <= 2 * r) return std::make_unique<btSphereShape>(r);
    const float body = h - 2 * r;
    switch (cap->direction) {
      case CapsuleDirection::X: return std::make_unique<btCapsuleShapeX>(r, body);
      case CapsuleDirection::Y: return std::make_unique<btCapsuleShape>(r, body);
      case CapsuleDirection::Z: return std::make_unique<btCapsuleShapeZ>(r, body);
    }
  }
  if (auto* m = dynamic_cast<const MeshCollider*>(&c)) {
    // The scale goes into the vertices (mirrors included); position and
    // rotation stay with the collision object.
    mesh = std::make_unique<btTriangleMesh>(true, false);
    for (std::size_t i = 0; i + 2 < m->triangles.size(); i += 3) {
      auto v = [&](std::size_t k) { return toBt(eng::scale(m->vertices[m->triangles[i + k]], scale)); };
      mesh->addTriangle(v(0), v(1), v(2), true);
    }
    return std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
  }
  return nullptr;
}

float colliderVolume(const Collider& c, Vec3 scale) {
  const Vec3 a = absScale(scale);
  if (auto* box = dynamic_cast<const BoxCollider*>(&c)) {
    const Vec3 s = eng::scale(box->size, a);
    return s.x * s.y * s.z;
  }
  if (auto* sphere = dynamic_cast<const SphereCollider*>(&c)) {
    const float r = sphere->radius * std::max({a.x, a.y, a.z});
    return 4.0f / 3.0f * kPi * r * r * r;
  }
  if (auto* cap = dynamic_cast<const CapsuleCollider*>(&c)) {
    const float r = cap->scaledRadius(scale);
    const float body = std::max(0.0f, cap->scaledHeight(scale) - 2 * r);
    return kPi * r * r * body + 4.0f / 3.0f * kPi * r * r * r;
  }
  return 0;
}

void colliderPose(const Collider& c, Vec3& position, Quat& rotation) {
  const Transform& t = c.transform();
  position = c.center == Vec3{} ? t.position() : t.transformPoint(c.center);
  rotation = t.rotation();
}

}  // namespace eng

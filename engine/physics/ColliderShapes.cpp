// The Bullet shapes of the collider kinds, their volumes and placements,
// for the world.
#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"

namespace eng {
namespace {

constexpr float kPi = 3.14159265f;

}  // namespace

// The mesh shape keeps only a pointer to the triangles put into `mesh`, so the caller must keep
// `mesh` alive as long as the shape. A kind not handled here gives nullptr, and createRecord then
// makes no record.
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
    // Bullet measures a capsule between the centres of its end caps, so both caps come off the
    // whole length: radius 0.5 and height 2 leave 1.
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
    // Indices are used unchecked here; sizeFault must have passed first, as it does in
    // createRecord.
    for (std::size_t i = 0; i + 2 < m->triangles.size(); i += 3) {
      auto v = [&](std::size_t k) { return toBt(eng::scale(m->vertices[m->triangles[i + k]], scale)); };
      mesh->addTriangle(v(0), v(1), v(2), true);
    }
    return std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
  }
  return nullptr;
}

// Must measure the same solid that makeShape builds, since rebuildBody weighs the centre of mass
// with it. A mesh gives 0, as it cannot be part of a body.
float colliderVolume(const Collider& c, Vec3 scale) {
  const Vec3 a = absScale(scale);
  if (auto* box = dynamic_cast<const BoxCollider*>(&c)) {
    // The parameter `scale` hides the function of that name, hence the qualified call.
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
  // Without an offset the object's position is the answer, which spares the transform of a point.
  position = c.center == Vec3{} ? t.position() : t.transformPoint(c.center);
  rotation = t.rotation();
}

}  // namespace eng

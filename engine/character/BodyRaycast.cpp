#include "engine/character/BodyRaycast.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

bool raycastPast(Engine& engine, const Rigidbody* self, Vec3 origin, Vec3 direction, float length, RaycastHit* hit) {
  PhysicsWorld* world = PhysicsWorld::of(engine);
  const Vec3 dir = direction.normalized();
  if (!world || dir.sqrLength() == 0 || !(length > 0)) return false;
  // A body has few colliders along one ray; start again just past each of its own.
  float travelled = 0;
  for (int i = 0; i < 8 && travelled < length; ++i) {
    RaycastHit h;
    if (!world->raycast(origin + dir * travelled, dir, length - travelled, &h)) return false;
    if (!self || !h.collider || h.collider->attachedRigidbody() != self) {
      if (hit) {
        *hit = h;
        hit->distance += travelled;
      }
      return true;
    }
    travelled += h.distance + 1e-3f;
  }
  return false;
}

}  // namespace eng

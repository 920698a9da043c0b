#pragma once
// A raycast over the physics world that looks past one body's own
// colliders: a character's probes start inside its capsule, and what they
// seek is the world around it.
#include "engine/math/Vec.h"
#include "engine/physics/Collision.h"

namespace eng {

class Engine;
class Rigidbody;

// The nearest solid collider along the ray that does not belong to `self`
// (which may be null); false when there is none within `length`.
bool raycastPast(Engine& engine, const Rigidbody* self, Vec3 origin, Vec3 direction, float length, RaycastHit* hit);

}  // namespace eng

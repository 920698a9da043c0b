#pragma once
// What the physics world tells behaviours: a collision (onCollisionEnter)
// and a raycast hit.
#include <vector>

#include "engine/math/Vec.h"

namespace eng {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;

struct ContactPoint {
  Vec3 point;         // on the other collider's surface, world space
  Vec3 normal;        // pointing from the other collider towards this one
  float separation;   // negative while the two overlap
};

// Passed to the behaviours of one side of a new contact; everything is
// about the other side, except thisCollider.
struct Collision {
  Collider* collider = nullptr;      // the other collider
  Rigidbody* rigidbody = nullptr;    // the other collider's body, or nullptr when it is static
  Collider* thisCollider = nullptr;  // the collider of this side
  // Velocity of the other side minus that of this side, at the moment of contact.
  Vec3 relativeVelocity;
  std::vector<ContactPoint> contacts;

  SceneObject& sceneObject() const;  // the other collider's object
  Transform& transform() const;
};

struct RaycastHit {
  Vec3 point;
  Vec3 normal;
  float distance = 0;
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the collider's body, or nullptr

  SceneObject& sceneObject() const;
  Transform& transform() const;
};

// Whether a query tests trigger colliders.
enum class QueryTriggers { Ignore, Collide };

}  // namespace eng

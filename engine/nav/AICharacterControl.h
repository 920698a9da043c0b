#pragma once
// Walks its character to a target transform over the navigation mesh: each
// fixed step it gives its NavMeshAgent the target's position (planning
// again once the target has moved more than replanDistance since the last
// plan), and moves the character by the agent's desired velocity until it
// is within the agent's stopping distance (at least 0.1).
//
// Moving the character: a mover set with setMover gets the move vector
// (world units per second, zero on arrival) every step and moves the body
// itself, for instance a character motor that turns it into locomotion
// parameters; the agent then follows wherever the body goes. Without a
// mover, a dynamic Rigidbody on the object is given the move as its
// horizontal velocity; with neither, the agent moves the object itself.
//
// With no navigation mesh, or a target off the mesh, the character stands.
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Vec.h"

namespace eng {

class NavMeshAgent;
class Rigidbody;
class SceneObject;
class Transform;

class AICharacterControl : public Behaviour {
 public:
  using Mover = std::function<void(Vec3 move)>;

  float replanDistance = 1.0f;

  void setTarget(Transform& target);
  void clearTarget();
  Transform* target() const;
  void setMover(Mover mover);
  // The move of the last step (zero when standing or arrived).
  Vec3 lastMove() const { return lastMove_; }
  NavMeshAgent* agent() const { return agent_; }

  void awake() override;
  void fixedUpdate() override;

 private:
  NavMeshAgent* agent_ = nullptr;
  Ref<SceneObject> target_;
  Vec3 planned_{};
  bool hasPlan_ = false;
  Mover mover_;
  Vec3 lastMove_{};
};

}  // namespace eng

#pragma once
// An agent of the engine's navigation crowd: given a destination it plans a
// path over the navigation mesh and follows it at its speed, steering
// round other agents. By default it moves its object (updatePosition) and
// turns it along its way (updateRotation); with updatePosition off it only
// steers (desiredVelocity) and follows wherever its object is moved, so
// that a character motor or a rigid body can do the moving.
//
// Without a mesh, or with a destination off the mesh, setDestination
// returns false and the agent stands.
#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace eng {

class NavigationSystem;

class NavMeshAgent : public Component {
 public:
  ~NavMeshAgent() override;

  float speed = 3.5f;           // units per second
  float angularSpeed = 120.0f;  // degrees per second
  float acceleration = 8.0f;    // units per second squared
  float stoppingDistance = 0;   // arrival within this distance of the destination
  float radius = 0.5f;
  float height = 2.0f;
  bool updatePosition = true;
  bool updateRotation = true;

  bool setDestination(Vec3 target);
  void resetPath();
  Vec3 destination() const { return destination_; }
  bool hasDestination() const { return hasDestination_; }
  // Walking on a path (planned, or being planned).
  bool hasPath() const;
  bool pathPending() const;
  // Along the path from the agent to the destination; 0 without one.
  float remainingDistance() const;
  // The velocity the crowd steers the agent at, avoidance included, and
  // the one it moves at (limited by the acceleration).
  Vec3 desiredVelocity() const;
  Vec3 velocity() const;
  // Where the crowd has the agent (on the mesh).
  Vec3 nextPosition() const;
  bool isOnNavMesh() const;
  // Puts the agent at a point of the mesh near `position` (its path is
  // dropped); false when there is none.
  bool warp(Vec3 position);

  std::unique_ptr<Component> clone() const override;

 protected:
  void onAttach() override;

 private:
  friend class NavigationSystem;
  NavigationSystem* system_ = nullptr;
  int crowdIndex_ = -1;
  std::size_t trackIndex_ = 0;
  Vec3 destination_{};
  bool hasDestination_ = false;
};

}  // namespace eng

#pragma once
// A 3D rigid body. The colliders on its object and below it (down to any
// other Rigidbody) make its shape; its centre of mass lies at their
// volume-weighted centre. A dynamic body is moved by the physics world,
// which writes its placement back to the object after each step; a
// kinematic body follows its object (scripts move it) and pushes dynamic
// bodies without being pushed. Moving a dynamic body's object by hand
// teleports the body there at the next step, keeping its velocity.
//
// Velocities and forces set before the world has taken the body in (the
// step after it was added) are kept and applied then.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace eng {

class PhysicsWorld;
class PhysicsWorldBase;
struct BodyRecord;

enum class ForceMode {
  Force,          // mass · distance / time², applied over the next step
  Acceleration,   // distance / time², whatever the mass
  Impulse,        // mass · distance / time, at once
  VelocityChange  // distance / time, at once, whatever the mass
};

// Axes a body may not move along or turn about, as flags.
enum RigidbodyConstraints : std::uint32_t {
  FreezeNone = 0,
  FreezePositionX = 1u << 0,
  FreezePositionY = 1u << 1,
  FreezePositionZ = 1u << 2,
  FreezeRotationX = 1u << 3,
  FreezeRotationY = 1u << 4,
  FreezeRotationZ = 1u << 5,
  FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
  FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
  FreezeAll = FreezePosition | FreezeRotation,
};

class Rigidbody : public Component {
 public:
  ~Rigidbody() override;
  // A new body with the same settings (and the velocities and forces given
  // before it took part), outside every physics world.
  std::unique_ptr<Component> clone() const override;

  float mass() const { return mass_; }
  // A mass that is not positive and finite is refused with a log line.
  void setMass(float kg);
  bool isKinematic() const { return kinematic_; }
  void setKinematic(bool on);
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool on);
  // Linear and angular damping per second (0: none).
  float drag() const { return drag_; }
  void setDrag(float d);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float d);
  // Friction of the body's surface against others (the two are multiplied);
  // 0.6 at first, as stone on stone. A character that moves itself sets 0,
  // so the ground does not brake the speed it gives itself.
  float friction() const { return friction_; }
  void setFriction(float f);
  std::uint32_t constraints() const { return constraints_; }
  void setConstraints(std::uint32_t flags);
  // Locks or frees all three rotation axes (the position locks stay).
  void setFreezeRotation(bool on);

  // World-space velocity (units per second) and angular velocity (radians per second).
  Vec3 velocity() const;
  void setVelocity(Vec3 v);
  Vec3 angularVelocity() const;
  void setAngularVelocity(Vec3 w);
  void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  // The body's placement in the world as of its last step.
  Vec3 position() const;
  Quat rotation() const;
  // Centre of mass in world space.
  Vec3 worldCenterOfMass() const;
  bool isSleeping() const;
  void wakeUp();

 protected:
  void onAttach() override;

 private:
  friend class PhysicsWorld;
  friend struct BodyRecord;
  PhysicsWorldBase* world_ = nullptr;
  BodyRecord* record_ = nullptr;
  std::size_t trackIndex_ = 0;
  float mass_ = 1;
  bool kinematic_ = false;
  bool useGravity_ = true;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  float friction_ = 0.6f;
  std::uint32_t constraints_ = FreezeNone;
  // Kept until the world takes the body in.
  Vec3 pendingVelocity_{}, pendingAngular_{};
  Vec3 pendingForce_{}, pendingImpulse_{}, pendingTorque_{}, pendingAngularImpulse_{};
};

}  // namespace eng

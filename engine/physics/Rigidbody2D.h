#pragma once
// A 2D rigid body in the x-y plane (Box2D). The BoxCollider2Ds on its object
// and below it make its shape. A dynamic body is moved by the 2D world,
// which writes x, y and the turn about z back to its object after each step
// (z stays); a kinematic body follows its object and pushes dynamic ones;
// moving a dynamic body's object by hand teleports it, keeping its velocity.
// Values set before the world has taken the body in are kept until then.
#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace eng {

class PhysicsWorld2D;
class PhysicsWorld2DBase;
struct Body2DRecord;

enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
 public:
  ~Rigidbody2D() override;
  // A new body with the same settings (and the velocity and forces given
  // before it took part), outside every physics world.
  std::unique_ptr<Component> clone() const override;

  float mass() const { return mass_; }
  // A mass that is not positive and finite is refused with a log line.
  void setMass(float kg);
  bool isKinematic() const { return kinematic_; }
  void setKinematic(bool on);
  // Multiplies the world's gravity for this body (0: no gravity).
  float gravityScale() const { return gravityScale_; }
  void setGravityScale(float s);
  // Damping: each step the velocity shrinks by the factor 1 / (1 + drag · step).
  float drag() const { return drag_; }
  void setDrag(float d);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float d);
  bool freezeRotation() const { return freezeRotation_; }
  void setFreezeRotation(bool on);

  Vec2 velocity() const;
  void setVelocity(Vec2 v);
  // Degrees per second, counter-clockwise seen from -z.
  float angularVelocity() const;
  void setAngularVelocity(float degreesPerSecond);
  void addForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  Vec2 position() const;
  bool isSleeping() const;

 protected:
  void onAttach() override;

 private:
  friend class PhysicsWorld2D;
  PhysicsWorld2DBase* world_ = nullptr;
  Body2DRecord* record_ = nullptr;
  std::size_t trackIndex_ = 0;
  float mass_ = 1;
  bool kinematic_ = false;
  float gravityScale_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool freezeRotation_ = false;
  Vec2 pendingVelocity_{};
  float pendingAngular_ = 0;
  Vec2 pendingForce_{}, pendingImpulse_{};
};

}  // namespace eng

#pragma once
// A third-person character motor: moves an animated character's body on the
// real physics. The body is a dynamic Rigidbody with a standing capsule
// (added when the object has none) whose rotation physics may not change.
//
// move(direction, crouch, jump), called once a physics step:
//   - the direction (world space; longer than 1 counts as 1) is taken into
//     the character's axes: its forward part becomes the animator's
//     "Forward" (0.5 walks, 1 runs with the humanoid's blend), its angle
//     from the facing the "Turn" (-1 to 1), both eased over `paramDamping`;
//   - the character turns toward the direction, faster the slower it moves
//     (`stationaryTurnSpeed` to `movingTurnSpeed`, degrees per second);
//   - crouch shrinks the capsule (it stands again only where there is room
//     above); jump, when standing on the ground, launches it at `jumpPower`.
// Each frame the animator's root motion is applied as the body's velocity
// while it stands on the ground (along the slope under it); in the air the
// body falls, with `gravityMultiplier` times the gravity, and keeps its
// speed. Root rotation turns the body too.
//
// The ground check casts a ray down over the physics world from just above
// the feet, `groundCheckDistance` below them. Steps up to `stepHeight` in
// the way are climbed; anything higher, such as a wall, stops the body.
//
// Animator parameters written when the controller has them: "Forward",
// "Turn", "Crouch", "OnGround" (and nothing else, so an AI or a script may
// drive the same locomotion).
#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Vec.h"

namespace eng {

class CapsuleCollider;
class Rigidbody;

class CharacterMotor : public Behaviour, public RootMotionReceiver {
 public:
  float movingTurnSpeed = 360;
  float stationaryTurnSpeed = 180;
  float jumpPower = 6;
  float gravityMultiplier = 2;
  float moveSpeedMultiplier = 1;  // scales the root motion's speed
  float groundCheckDistance = 0.2f;
  float stepHeight = 0.35f;
  float paramDamping = 0.1f;  // seconds
  float height = 1.8f;        // the standing capsule; crouched it is `crouchHeight`
  float crouchHeight = 1.2f;
  float radius = 0.3f;
  float mass = 70;
  // The speeds the character's locomotion reaches at "Forward" 0.5 and 1
  // (the greybox humanoid's walk and run), for moveAtSpeed.
  float walkSpeed = 1.5f;
  float runSpeed = 4.2f;

  // One step of movement; see above.
  void move(Vec3 direction, bool crouch, bool jump);
  // The same for a velocity (units per second), such as an agent steering
  // over a navigation mesh: slower than walkSpeed walks slower, up to
  // runSpeed runs, faster runs flat out.
  void moveAtSpeed(Vec3 velocity, bool crouch, bool jump);

  bool isGrounded() const { return grounded_; }
  bool isCrouching() const { return crouching_; }
  Vec3 groundNormal() const { return groundNormal_; }
  Rigidbody* body() const { return body_.get(); }
  CapsuleCollider* capsule() const { return capsule_.get(); }

  void awake() override;
  void onAnimatorMove(Animator& animator) override;

 private:
  void checkGround();
  void setCrouch(bool crouch);
  void climbStep(Vec3 horizontalVelocity, float dt);
  void writeParameters(float forward, float turn, float dt);
  bool castDown(Vec3 from, float length, Vec3* point, Vec3* normal) const;

  Ref<Rigidbody> body_;
  Ref<CapsuleCollider> capsule_;
  Ref<Animator> animator_;
  bool grounded_ = true;
  bool crouching_ = false;
  Vec3 groundNormal_ = Vec3::up();
  float groundHeight_ = 0;
  float jumpGrace_ = 0;  // seconds after a jump before the ground may hold the body again
  float stepGrace_ = 0;  // seconds after climbing a step in which it counts as ground
  Vec3 lastMove_;
};

}  // namespace eng

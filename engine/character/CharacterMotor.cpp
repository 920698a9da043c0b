#include "engine/character/CharacterMotor.h"

#include <algorithm>
#include <cmath>

#include "engine/character/BodyRaycast.h"
#include "engine/core/Engine.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace eng {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kRadToDeg = 180.0f / kPi;
// The ground under the feet counts when it is no steeper than this (its normal's y).
constexpr float kWalkableNormalY = 0.6f;

float yawOf(Vec3 forward) { return std::atan2(forward.x, forward.z) * kRadToDeg; }

}  // namespace

void CharacterMotor::awake() {
  animator_ = sceneObject().getComponent<Animator>();
  CapsuleCollider* c = sceneObject().getComponent<CapsuleCollider>();
  if (!c) c = &sceneObject().addComponent<CapsuleCollider>(Vec3{0, height * 0.5f, 0}, radius, height);
  capsule_ = c;
  Rigidbody* rb = sceneObject().getComponent<Rigidbody>();
  if (!rb) {
    rb = &sceneObject().addComponent<Rigidbody>();
    rb->setMass(mass);
  }
  rb->setFreezeRotation(true);
  // The motor gives the body its speed; friction would only brake it.
  rb->setFriction(0);
  body_ = rb;
}

bool CharacterMotor::castDown(Vec3 from, float length, Vec3* point, Vec3* normal) const {
  RaycastHit hit;
  if (!raycastPast(sceneObject().engine(), body_.get(), from, {0, -1, 0}, length, &hit)) return false;
  if (point) *point = hit.point;
  if (normal) *normal = hit.normal;
  return true;
}

void CharacterMotor::checkGround() {
  // Walking off a step down keeps the feet on the ground: from the ground
  // the rays reach a step's height below the feet, from the air only the
  // check distance.
  const float reach = grounded_ ? std::max(groundCheckDistance, stepHeight) : groundCheckDistance;
  grounded_ = false;
  groundNormal_ = Vec3::up();
  if (jumpGrace_ > 0) return;
  // A body thrown upward leaves the ground even near it.
  if (body_ && body_->velocity().y > 1.0f) return;
  // Rays down from a little above the feet, under the middle and under the
  // rim of the capsule's foot, so that standing on an edge still counts;
  // the highest walkable ground found holds the body.
  const Vec3 feet = transform().position();
  const float lift = 0.1f, r = radius * 0.7f;
  const Vec3 offsets[] = {{0, 0, 0}, {r, 0, 0}, {-r, 0, 0}, {0, 0, r}, {0, 0, -r}};
  float best = -1e30f;
  for (const Vec3& o : offsets) {
    Vec3 point, normal;
    if (!castDown(feet + o + Vec3{0, lift, 0}, lift + reach, &point, &normal)) continue;
    if (normal.y < kWalkableNormalY || point.y <= best) continue;
    best = point.y;
    grounded_ = true;
    groundNormal_ = normal;
    groundHeight_ = point.y;
  }
  // Just lifted onto a step, the capsule rests on its edge before the rays
  // reach its top: it stands on the step all the same.
  if (!grounded_ && stepGrace_ > 0) grounded_ = true;
}

void CharacterMotor::setCrouch(bool crouch) {
  if (crouch == crouching_ || !capsule_) return;
  if (!crouch) {
    // Stand up only where the standing capsule fits.
    RaycastHit hit;
    const Vec3 top = transform().position() + Vec3{0, crouchHeight - radius, 0};
    if (raycastPast(sceneObject().engine(), body_.get(), top, Vec3::up(), height - crouchHeight + radius * 0.5f, &hit))
      return;
  }
  crouching_ = crouch;
  const float h = crouch ? crouchHeight : height;
  capsule_->height = h;
  capsule_->center = {0, h * 0.5f, 0};
  capsule_->refresh();
}

void CharacterMotor::writeParameters(float forward, float turn, float dt) {
  Animator* a = animator_.get();
  if (!a) return;
  if (a->hasParameter("Forward")) a->setFloat("Forward", forward, paramDamping, dt);
  if (a->hasParameter("Turn")) a->setFloat("Turn", turn, paramDamping, dt);
  if (a->hasParameter("Crouch")) a->setBool("Crouch", crouching_);
  if (a->hasParameter("OnGround")) a->setBool("OnGround", grounded_);
}

void CharacterMotor::move(Vec3 direction, bool crouch, bool jump) {
  const float dt = deltaTime();
  if (!std::isfinite(direction.x) || !std::isfinite(direction.y) || !std::isfinite(direction.z)) direction = {};
  const float len = direction.length();
  if (len > 1) direction = direction / len;
  if (jumpGrace_ > 0) jumpGrace_ -= dt;
  if (stepGrace_ > 0) stepGrace_ -= dt;
  checkGround();
  // Along the ground under the feet, in the character's own axes.
  if (grounded_) direction -= groundNormal_ * dot(direction, groundNormal_);
  Transform& t = transform();
  const Vec3 local = t.rotation().inverse() * direction;
  const float turnRad = (local.x == 0 && local.z == 0) ? 0.0f : std::atan2(local.x, local.z);
  const float forward = std::max(0.0f, local.z);

  // Turn toward the direction: a share of the remaining angle each step, so
  // the turn eases out instead of overshooting.
  const float speed = stationaryTurnSpeed + (movingTurnSpeed - stationaryTurnSpeed) * std::clamp(forward, 0.0f, 1.0f);
  float step = turnRad * speed * dt;
  const float remaining = turnRad * kRadToDeg;
  if (std::abs(step) > std::abs(remaining)) step = remaining;
  if (step != 0) t.setRotation((Quat::euler(0, step, 0) * t.rotation()).normalized());

  setCrouch(crouch);
  if (body_) {
    if (grounded_ && jump && !crouching_) {
      Vec3 v = body_->velocity();
      v.y = jumpPower;
      body_->setVelocity(v);
      grounded_ = false;
      jumpGrace_ = 0.25f;
    } else if (!grounded_ && gravityMultiplier != 1) {
      if (PhysicsWorld* world = PhysicsWorld::of(sceneObject().engine()))
        body_->addForce(world->gravity() * (gravityMultiplier - 1), ForceMode::Acceleration);
    }
  }
  writeParameters(forward, std::clamp(turnRad / (kPi * 0.5f), -1.0f, 1.0f), dt);
  lastMove_ = direction;
}

void CharacterMotor::moveAtSpeed(Vec3 velocity, bool crouch, bool jump) {
  const float speed = velocity.length();
  if (!(speed > 1e-4f) || !std::isfinite(speed)) {
    move({}, crouch, jump);
    return;
  }
  // Through (0, 0), (walk, 0.5) and (run, 1): the stick that gives the speed.
  const float walk = std::max(1e-3f, walkSpeed), run = std::max(walk + 1e-3f, runSpeed);
  const float stick = speed <= walk ? 0.5f * speed / walk : 0.5f + 0.5f * std::min(1.0f, (speed - walk) / (run - walk));
  move(velocity / speed * stick, crouch, jump);
}

void CharacterMotor::climbStep(Vec3 horizontal, float dt) {
  const float speed = horizontal.length();
  if (speed < 0.05f || !body_) return;
  Engine& engine = sceneObject().engine();
  const Vec3 dir = horizontal / speed;
  const Vec3 feet = transform().position();
  const float reach = radius + speed * dt + 0.03f;
  RaycastHit hit;
  // Something in the way at the ankles...
  if (!raycastPast(engine, body_.get(), feet + Vec3{0, 0.04f, 0}, dir, reach, &hit)) return;
  if (std::abs(hit.normal.y) > 0.5f) return;  // a slope, walked up without help
  // ...that is clear above the step height...
  if (raycastPast(engine, body_.get(), feet + Vec3{0, stepHeight + 0.02f, 0}, dir, reach, nullptr)) return;
  // ...with a walkable top within it: lift the body onto it.
  Vec3 top, normal;
  const Vec3 above = feet + dir * std::min(reach, hit.distance + 0.06f) + Vec3{0, stepHeight + 0.02f, 0};
  if (!castDown(above, stepHeight + 0.02f, &top, &normal) || normal.y < kWalkableNormalY) return;
  const float rise = top.y - feet.y;
  if (rise > 0.005f && rise <= stepHeight + 1e-3f) {
    transform().setPosition(feet + Vec3{0, rise + 0.01f, 0});
    groundHeight_ = top.y;
    groundNormal_ = normal;
    stepGrace_ = 0.15f;
  }
}

void CharacterMotor::onAnimatorMove(Animator& animator) {
  const float dt = deltaTime();
  if (!(dt > 0)) return;
  Transform& t = transform();
  // The root's turn, about the vertical only: the body stays upright.
  const Vec3 f = animator.deltaRotation() * Vec3::forward();
  const float yaw = yawOf(f);
  if (std::abs(yaw) > 1e-4f) t.setRotation((Quat::euler(0, yaw, 0) * t.rotation()).normalized());
  if (!body_ || !grounded_) return;
  const Vec3 d = animator.deltaPosition() * (moveSpeedMultiplier / dt);
  Vec3 v{d.x, 0, d.z};
  climbStep(v, dt);
  // Along the slope under the feet, so that ramps are walked up and down
  // rather than into or off.
  if (groundNormal_.y > 0.1f) v.y = -(groundNormal_.x * v.x + groundNormal_.z * v.z) / groundNormal_.y;
  // Settle onto the ground found under the feet (off a step, down a slope
  // that steepens) instead of hanging above it.
  const float gap = t.position().y - groundHeight_;
  if (gap > 0.005f) v.y -= 0.5f * gap / dt;
  body_->setVelocity(v);
}

}  // namespace eng

#include "engine/character/FollowCameraRig.h"

#include <algorithm>
#include <cmath>

#include "engine/character/BodyRaycast.h"
#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"

namespace eng {
namespace {

constexpr float kRadToDeg = 57.2957795f;

// The target's heading, or `fallback` while it faces straight up or down.
float headingOf(const Transform& t, float fallback) {
  const Vec3 f = t.forward();
  if (f.x * f.x + f.z * f.z < 1e-6f) return fallback;
  return std::atan2(f.x, f.z) * kRadToDeg;
}

float shortestTurn(float from, float to) {
  float d = std::fmod(to - from, 360.0f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

}  // namespace

bool FollowCameraRig::findTarget() {
  if (target) return true;
  if (SceneObject* p = sceneObject().engine().findWithTag("Player")) target = p;
  return static_cast<bool>(target);
}

void FollowCameraRig::snap() {
  if (!findTarget()) return;
  followed_ = target->transform().position();
  yaw_ = headingOf(target->transform(), yaw_);
  placed_ = true;
  place();
}

void FollowCameraRig::start() { snap(); }

void FollowCameraRig::lateUpdate() {
  if (!findTarget()) return;
  if (!placed_) {
    snap();
    return;
  }
  const float dt = deltaTime();
  const Transform& t = target->transform();
  const float follow = std::isfinite(moveSpeed) && moveSpeed > 0 ? 1 - std::exp(-moveSpeed * dt) : 1.0f;
  followed_ = lerp(followed_, t.position(), follow);
  if (std::isfinite(turnSpeed) && turnSpeed > 0) {
    const float share = std::min(1.0f, turnSpeed * dt);
    yaw_ += shortestTurn(yaw_, headingOf(t, yaw_)) * share;
  }
  place();
}

void FollowCameraRig::place() {
  const Quat look = Quat::euler(pitch, yaw_, 0);
  const Vec3 pivot = followed_ + Vec3{0, height, 0} + Quat::euler(0, yaw_, 0) * Vec3{sideOffset, 0, 0};
  float dist = distance;
  if (avoidWalls && target) {
    RaycastHit hit;
    const Rigidbody* body = target->getComponent<Rigidbody>();
    if (raycastPast(sceneObject().engine(), body, pivot, look * Vec3{0, 0, -1}, distance, &hit))
      dist = std::max(0.2f, hit.distance - 0.2f);
  }
  transform().setPositionAndRotation(pivot + look * Vec3{0, 0, -dist}, look);
}

}  // namespace eng

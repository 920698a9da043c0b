/*
 * Late updates ease a followed point toward the target and turn the yaw by a share of the angle
 * left, then place() builds the camera pose from those two values and the public settings. snap()
 * sets the same state without easing. Until a target has been found and snapped to, lateUpdate()
 * takes that path, so the camera never glides in from the zero position.
 */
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
  // fmod leaves less than a full turn either way, so one correction is enough: 350 to 10 gives
  // -340, then 20.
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
  lastHeading_ = yaw_;
  spinShare_ = 1;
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
  // The exponential makes the catch-up independent of frame rate: at speed 6, 0.1 s covers about
  // 45% of the gap, in one step or two. A zero, negative or non-finite speed jumps there at once.
  const float follow = std::isfinite(moveSpeed) && moveSpeed > 0 ? 1 - std::exp(-moveSpeed * dt) : 1.0f;
  followed_ = lerp(followed_, t.position(), follow);
  const float heading = headingOf(t, yaw_);
  // Runs even with the swing off, so that lastHeading_ stays current and switching it on sees no
  // false spin.
  const float spin = spinShare(heading, dt);
  if (std::isfinite(turnSpeed) && turnSpeed > 0) {
    const float off = shortestTurn(yaw_, heading);
    float share = std::min(1.0f, turnSpeed * dt) * spin;
    // With a limit of 135, 90 degrees off keeps the full share, 112.5 half and 135 none.
    if (awayLimit > 45) share *= std::clamp((awayLimit - std::abs(off)) / 45.0f, 0.0f, 1.0f);
    yaw_ += off * share;
  }
  place();
}

float FollowCameraRig::spinShare(float heading, float dt) {
  const float turned = std::abs(shortestTurn(lastHeading_, heading));
  lastHeading_ = heading;
  if (!(spinTurnLimit > 0) || !(dt > 0)) return spinShare_ = 1;
  // With a limit of 90, turning at 67.5 degrees a second gives 1, 78.75 gives 0.5.
  const float wanted = std::clamp((spinTurnLimit - turned / dt) / (0.25f * spinTurnLimit), 0.0f, 1.0f);
  // Stops within about a tenth of a second, comes back within about one.
  const float react = wanted < spinShare_ ? 0.1f : 1.0f;
  spinShare_ += (wanted - spinShare_) * std::min(1.0f, dt / react);
  return spinShare_;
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

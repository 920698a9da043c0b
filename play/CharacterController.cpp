/*
 * Turns stick input into motion, animation and gunfire. onEnable caches the camera object,
 * animator and motor, and fixedUpdate works through those references, calling Shoot on each aiming
 * step. Shoot limits the fire rate itself through currentShotDelay, which fixedUpdate counts down.
 * Flash and recoil outlast the step that fired: a call invoked by name ends the one, a task that
 * the next shot replaces ends the other.
 */
#include "play/CharacterController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/Animator.h"
#include "engine/character/CharacterMotor.h"
#include "engine/character/FollowCameraRig.h"
#include "engine/core/Engine.h"
#include "engine/core/Templates.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Quat.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "play/Health.h"

namespace {

// Near-equality of floats: equal within a millionth of the larger
// magnitude, or within a few of the smallest representable steps.
bool approximately(float a, float b) {
  const float tiny = 8 * std::numeric_limits<float>::denorm_min();
  // Against 0 the relative part cannot hold, so only a value under 8 denormal steps counts as
  // equal: an aim axis of 0.001 already means aiming, as there is no dead zone here.
  return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), tiny);
}

float axis(const char* name) {
  auto* input = eng::engine().system<eng::InputSystem>();
  return input ? input->virtualAxis(name) : 0.0f;
}

eng::Vec3 flat(eng::Vec3 v) { return eng::Vec3{v.x, 0, v.z}.normalized(); }

constexpr float kShotRange = 100;
constexpr int kShotDamage = 10;
constexpr float kHitEffectLife = 3;

}  // namespace

void CharacterController::onEnable() {
  // Later enables stop here, so the named call is registered once and the references stay those of
  // the first enable.
  if (enabledOnce_) return;
  enabledOnce_ = true;
  registerCall("DeactivateMuzzleFlash", [this] { DeactivateMuzzleFlash(); });
  if (eng::Camera* cam = eng::Camera::main()) m_Cam = &cam->sceneObject();
  anim = sceneObject().getComponent<eng::Animator>();
  if (anim) {
    anim->applyRootMotion = true;
    anim->speed = 1.5f;
  }
  m_Character = sceneObject().getComponent<eng::CharacterMotor>();
}

void CharacterController::fixedUpdate() {
  const float h = axis("Horizontal"), v = axis("Vertical");
  const float aimX = axis("Mouse X"), aimY = axis("Mouse Y");
  const float step = eng::deltaTime();

  if (eng::SceneObject* camObj = m_Cam.get()) {
    const eng::Transform& cam = camObj->transform();
    m_CamForward = flat(cam.forward());
    const eng::Vec3 camRight = cam.right();
    const eng::Vec3 camRightFlat = flat(camRight);
    eng::Transform& body = transform();
    eng::Animator* a = anim.get();
    float turnSpeed = 5;

    if (!approximately(aimX, 0) || !approximately(aimY, 0)) {
      const eng::Vec3 aimDirection = (m_CamForward * aimY + camRight * aimX).normalized();
      const eng::Quat aimRotation = eng::Quat::lookRotation(aimDirection, eng::Vec3::up());
      if (a) a->speed = 2;
      // The clamp keeps a long step from turning past the aim; a step of 0.02 s gives a share of
      // 0.1.
      body.setRotation(eng::nlerp(body.rotation(), aimRotation, std::clamp(5 * step, 0.0f, 1.0f)));
      const eng::Vec3 right = body.right(), forward = body.forward();
      if (a) {
        // The axes are read after the turn above. With the stick forward (h 0, v 1) and the body
        // facing a level camera's right, the body's right points back at the camera, so hSpeed is
        // -1 and vSpeed 0: a strafe to the left.
        a->setFloat("hSpeed", h * eng::dot(camRightFlat, right) + v * eng::dot(m_CamForward, right));
        a->setFloat("vSpeed", h * eng::dot(camRightFlat, forward) + v * eng::dot(m_CamForward, forward));
        a->setFloat("Forward", 0);
        a->setFloat("Turn", 0);
        a->setBool("Shooting", true);
      }
      Shoot();
      turnSpeed = 0;
    } else {
      if (a) a->speed = 1;
      m_Move = m_CamForward * v + camRight * h;
      if (a) a->setBool("Shooting", false);
      if (eng::CharacterMotor* motor = m_Character.get()) motor->move(m_Move, false, false);
    }
    if (eng::FollowCameraRig* rig = camScript.get()) rig->setTurnSpeed(turnSpeed);
  }

  // Outside the camera block, so the wait runs down without a camera too. The step that fires
  // already takes its own length off: 0.3 becomes 0.28 at a step of 0.02 s.
  if (currentShotDelay > 0) currentShotDelay -= eng::time().fixedDelta;
}

void CharacterController::Shoot() {
  if (currentShotDelay > 0) return;
  currentShotDelay = delayBetweenShots;
  ++shots_;

  if (muzzleFlash) {
    muzzleFlash->setActive(true);
    invoke("DeactivateMuzzleFlash", muzzleFlashTime);
  }

  if (barrel) {
    eng::RaycastHit hit;
    if (eng::raycast(barrel->transform().position(), transform().forward(), kShotRange, &hit)) {
      if (!hitEffect.empty())
        if (eng::SceneObject* fx =
                eng::templates().instantiate(hitEffect, hit.point, eng::Quat::lookRotation(hit.normal)))
          eng::destroy(fx, kHitEffectLife);
      // Separate from the effect, so damage lands even when no effect template is set.
      if (hit.collider)
        if (Health* health = hit.collider->sceneObject().getComponent<Health>()) health->TakeDamage(kShotDamage);
    }
  }

  if (gunHolder) {
    gunHolder->transform().setLocalPosition({0, 0, -0.1f});
    // Two recoil tasks at once would both move the holder, and the older would snap it home early.
    if (recoilCoroutine) stopTask(recoilCoroutine);
    recoilCoroutine = startTask(GunRecoil());
  }
}

void CharacterController::DeactivateMuzzleFlash() {
  if (muzzleFlash) muzzleFlash->setActive(false);
}

// The share t grows from 0 to 1 and applies to the distance still left, so the return speeds up:
// shares of 0.1 and 0.2 take z from -0.1 to -0.09, then -0.072.
eng::Task CharacterController::GunRecoil() {
  float t = 0;
  const float inverseRecoilTime = 1 / (delayBetweenShots * 0.9f);
  eng::Ref<eng::SceneObject> holder = gunHolder;
  auto ease = [&](float share) {
    // Checked on each call, as the holder may be destroyed between two frames.
    if (!holder) return;
    eng::Transform& g = holder->transform();
    g.setLocalPosition(eng::lerp(g.localPosition(), eng::Vec3{}, share));
  };
  ease(t);
  co_await eng::nextFrame();
  for (;;) {
    t += eng::deltaTime() * inverseRecoilTime;
    if (t >= 1) {
      if (holder) holder->transform().setLocalPosition({});
      co_return;
    }
    ease(t);
    co_await eng::nextFrame();
  }
}

float CharacterController::AngleBetweenTwoPoints(eng::Vec3 a, eng::Vec3 b) {
  // The factor turns radians into degrees: a at (0, 1) and b at (0, 0) give 90.
  return std::atan2(a.y - b.y, a.x - b.x) * 57.29578f;
}

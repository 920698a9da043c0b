#include "play/MotorUserControl.h"

#include <algorithm>

#include "play/GunGrip.h"
#include "engine/character/CharacterMotor.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"

void MotorUserControl::update() {
  auto* in = eng::engine().system<eng::InputSystem>();
  if (!in) return;
  // Presses are read once a frame and kept for the next physics step.
  if (in->keyDown(eng::Key::Space) || in->anyGamepadButtonDown(eng::GamepadButton::South)) jumpRequested_ = true;
  bool padCrouch = false;
  for (int p = 0; p < in->gamepadCount(); ++p) padCrouch = padCrouch || in->gamepadButton(p, eng::GamepadButton::East);
  crouch_ = crouchLatched_ || in->key(eng::Key::C) || padCrouch;
  walk_ = in->key(eng::Key::LeftShift);

  // Looking: a drag with the right button, or a stick (a gamepad's right
  // stick, or an on-screen stick holding the look axes), y up: up looks up.
  const float dt = eng::time().unscaledDelta;
  float yaw = 0, pitch = 0;
  if (in->mouseButton(1)) {
    yaw += in->mouseDelta().x * dragDegreesPerPixel;
    pitch -= in->mouseDelta().y * dragDegreesPerPixel;
  }
  float sx = 0, sy = 0;
  for (int p = 0; p < in->gamepadCount(); ++p) {
    sx += in->gamepadAxis(p, eng::GamepadAxis::RightX);
    sy -= in->gamepadAxis(p, eng::GamepadAxis::RightY);  // pads read down as positive
  }
  const eng::VirtualInput& vi = in->virtualInput();
  if (vi.held("Mouse X")) sx += vi.value("Mouse X");
  if (vi.held("Mouse Y")) sy += vi.value("Mouse Y");
  yaw += std::clamp(sx, -1.0f, 1.0f) * stickDegreesPerSecond * dt;
  pitch -= std::clamp(sy, -1.0f, 1.0f) * stickDegreesPerSecond * 0.5f * dt;
  if (eng::time().timeScale <= 0) return;  // paused: no looking about
  if (yaw != 0) transform().setRotation((eng::Quat::euler(0, yaw, 0) * transform().rotation()).normalized());
  pitch_ = std::clamp(pitch_ + pitch, -pitchLimit, pitchLimit);
  if (auto* grip = sceneObject().getComponent<GunGrip>()) grip->aimPitch = pitch_;
}

void MotorUserControl::fixedUpdate() {
  auto* motor = sceneObject().getComponent<eng::CharacterMotor>();
  auto* in = eng::engine().system<eng::InputSystem>();
  if (!motor) return;
  const float h = in ? in->virtualAxis("Horizontal") : 0.0f, v = in ? in->virtualAxis("Vertical") : 0.0f;
  // Up the stick is away from the camera, along the ground.
  eng::Vec3 forward = eng::Vec3::forward(), right = eng::Vec3::right();
  if (eng::Camera* cam = eng::Camera::main()) {
    const eng::Transform& t = cam->transform();
    const eng::Vec3 f{t.forward().x, 0, t.forward().z}, r{t.right().x, 0, t.right().z};
    if (f.sqrLength() > 1e-6f) forward = f.normalized();
    if (r.sqrLength() > 1e-6f) right = r.normalized();
  }
  eng::Vec3 move = forward * v + right * h;
  if (move.length() > 1) move = move.normalized();
  if (walk_) move *= walkShare;
  motor->move(move, crouch_, jumpRequested_);
  jumpRequested_ = false;
}

#include "play/MotorUserControl.h"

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

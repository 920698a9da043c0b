#pragma once
// Drives the character motor on the same object from the player's input:
// the move axes ("Horizontal", "Vertical": keys, a gamepad's left stick or
// an on-screen stick) taken relative to the main camera's view, Left Shift
// to walk instead of run, Space or a gamepad's A to jump, C held or a
// gamepad's B held to crouch. On-screen buttons call jump() and
// toggleCrouch().
//
// Looking: dragging with the right mouse button held, a gamepad's right
// stick or an on-screen stick holding "Mouse X" and "Mouse Y" turn the
// character (the follow camera swings after it) and tilt its aim (the gun
// grip's pitch, which the head follows).
#include "engine/core/Behaviour.h"

namespace eng {
class CharacterMotor;
}

class MotorUserControl : public eng::Behaviour {
 public:
  float walkShare = 0.5f;            // of a full stick, while walking
  float dragDegreesPerPixel = 0.25f;  // looking with the mouse
  float stickDegreesPerSecond = 140;  // looking with a stick, at full tilt
  float pitchLimit = 35;

  void jump() { jumpRequested_ = true; }
  void toggleCrouch() { crouchLatched_ = !crouchLatched_; }
  bool crouching() const { return crouch_; }

  void update() override;
  void fixedUpdate() override;

 private:
  bool jumpRequested_ = false;
  bool crouchLatched_ = false;
  bool crouch_ = false;
  bool walk_ = false;
  float pitch_ = 0;
};

#pragma once
// Drives the character motor on the same object from the player's input:
// the move axes ("Horizontal", "Vertical": keys, a gamepad's left stick or
// an on-screen stick) taken relative to the main camera's view, Left Shift
// to walk instead of run, Space or a gamepad's A to jump, C held or a
// gamepad's B held to crouch. On-screen buttons call jump() and
// toggleCrouch().
#include "engine/core/Behaviour.h"

namespace eng {
class CharacterMotor;
}

class MotorUserControl : public eng::Behaviour {
 public:
  float walkShare = 0.5f;  // of a full stick, while walking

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
};

#pragma once
// A kill zone: every time the player walks into its trigger volume, "Fade"
// is set on the red fade FadeRed and the player is put back at Spawn's
// position (its rotation stays), within the same physics step.
#include <string>

#include "engine/core/Behaviour.h"

namespace eng {
class Animator;
}

class SpikesDeath : public eng::Behaviour {
 public:
  eng::Animator* FadeRed = nullptr;
  eng::Transform* Spawn = nullptr;

  void onTriggerEnter(eng::Collider& other) override;

  // Sets the trigger paramName on FadeRed at once, then waits a frame.
  eng::Task PlayOneShot(std::string paramName);
};

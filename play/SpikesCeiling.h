#pragma once
// A one-time ceiling trap: the first time the player walks into its trigger
// volume it plays its own audio source and sets "Enable" on
// SpikesCeilingAnimator; ten seconds later this script removes itself (the
// object and the animation it started stay).
#include "engine/core/Behaviour.h"

namespace eng {
class Animator;
}

class SpikesCeiling : public eng::Behaviour {
 public:
  static constexpr float kRemoveAfter = 10;

  eng::Animator* SpikesCeilingAnimator = nullptr;
  bool On = true;

  void onTriggerEnter(eng::Collider& other) override;
};

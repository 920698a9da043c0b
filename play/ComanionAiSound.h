#pragma once
// The companion's footsteps: its walk and run clips call "Footstep" by name
// at each footfall (animation events), which plays the footstep clip once on
// audioS, over any step still sounding.
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace eng {
class AudioSource;
}

class ComanionAiSound : public eng::Behaviour {
 public:
  eng::AudioClipPtr footstep;
  eng::AudioSource* audioS = nullptr;

  void awake() override;
  void Footstep();
};

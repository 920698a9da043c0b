#pragma once
// The splash scene's script: on its first frame it asks for the main menu
// and, in the same frame, initialises the advertising service with the
// splash identifier and shows the default advertisement. It does this every
// frame it runs; the scene is replaced at the end of the first one.
#include "engine/core/Behaviour.h"

class Ads : public eng::Behaviour {
 public:
  void start() override {}
  void update() override;
};

#pragma once
// An arena robot's quarry: it gives its AI control the player (the object
// tagged "Player", looked up until there is one) as the target to walk to
// over the navigation mesh.
#include "engine/core/Behaviour.h"

class ArenaHunter : public eng::Behaviour {
 public:
  void update() override;

 private:
  bool hunting_ = false;
};

#pragma once
// An arena robot's hunt: the navigation's AI control walks it to the player
// (the object tagged "Player", looked up until found) over the navigation
// mesh, and its character motor turns each step's move into its walk and
// run: the agent's full speed is a run, anything slower a walk.
#include "engine/core/Behaviour.h"

class ArenaHunter : public eng::Behaviour {
 public:
  void start() override;
  void update() override;

 private:
  bool hunting_ = false;
};

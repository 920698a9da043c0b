#pragma once
// A scripted player for the arenas, for demonstrations and screenshot runs:
// it works the on-screen sticks as a player's thumbs would. It turns the aim
// stick towards the nearest robot (the shooter fires while aiming) and backs
// away from one that comes close; with no robot about it walks to the
// nearest coin. It lets the sticks go when it is disabled or the player is
// down.
#include "engine/core/Behaviour.h"

class ArenaAutopilot : public eng::Behaviour {
 public:
  float backAwayDistance = 4;

  void update() override;
  void onDisable() override;

 private:
  void release();
  bool holding_ = false;
};

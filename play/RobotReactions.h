#pragma once
// How an enemy shows the shots it takes: each hit that costs its Health
// hit points plays the animator's "GetDamage"; the killing one leaves a
// wreck (an object template playing the fall) where it stood, beside it in
// the hierarchy, which goes after `wreckLife` seconds. Health itself
// removes the enemy.
#include <string>

#include "engine/core/Behaviour.h"

class RobotReactions : public eng::Behaviour {
 public:
  std::string wreck;  // object template; empty: none
  float wreckLife = 2.5f;

  void start() override;
  void update() override;

 private:
  int last_ = 0;
  bool fallen_ = false;
};

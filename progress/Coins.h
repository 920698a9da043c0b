#pragma once
// Coin pick-ups. `Coin` spins its coin; `TakeCoin`, on the collecting body
// (the player), counts every coin (an object tagged "coin") its collisions
// begin with and removes it from the scene. The count belongs to that
// object alone: nothing is stored, and it is gone with the scene.
#include "engine/core/Behaviour.h"

class Coin : public eng::Behaviour {
 public:
  // Turns the coin about the world x axis by 5 degrees plus the y component
  // of its rotation quaternion: 4 to 6 degrees a frame as it spins.
  void update() override;
};

class TakeCoin : public eng::Behaviour {
 public:
  int coins = 0;

  void onCollisionEnter(const eng::Collision& collision) override;
};

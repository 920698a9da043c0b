#pragma once
// The player's hit points in a run: enemies that reach the player hurt it,
// and at zero `onDown` fires once (the run decides what follows). Unlike
// Health, running out never destroys the player; Refill brings it back.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

class PlayerVitals : public eng::Behaviour {
 public:
  int maxHitPoints = 100;
  int hitPoints = 100;
  eng::Event<> onDown;

  void awake() override { hitPoints = maxHitPoints; }

  // Takes `amount` hit points (nothing for an amount of zero or less, or
  // while down); hit points stop at zero.
  void Hurt(int amount);
  void Refill();
  bool down() const { return hitPoints <= 0; }
  // Seconds of game time since the last hurt (large before the first).
  float sinceHurt() const;

 private:
  double hurtAt_ = -1e9;
};

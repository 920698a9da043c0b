#pragma once
// Keeps its object level with the player: each frame it takes the player's
// x and z and keeps its own height (a shadow disc, a marker over the map, a
// light that follows overhead). Its rotation is left alone.
#include "engine/core/Behaviour.h"

class PlayerLocation : public eng::Behaviour {
 public:
  eng::Transform* Player = nullptr;  // the object tagged "Player", taken at wake-up

  void awake() override;
  void update() override;
};

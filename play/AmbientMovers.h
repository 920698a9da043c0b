#pragma once
// Small props that bring a scene to life, each on its own object:
//   Fly_move  drifts toward world -x at 6 x speed units per second, whatever
//             its facing (six steps of speed x frame time each frame), for ever;
//   move      sets its rigid body's velocity each physics step to
//             (Horizontal, 0, Vertical) x speed from the engine's own input
//             axes (not the on-screen sticks), in world axes;
//   rotate    turns about its own up axis at turnSpeed degrees per second;
//   Rotator   turns about its own axes by the Euler rates direction x speed.
#include "engine/core/Behaviour.h"
#include "engine/math/Vec.h"

class Fly_move : public eng::Behaviour {
 public:
  float speed = 0;
  void update() override;
};

class move : public eng::Behaviour {
 public:
  float speed = 0;
  void fixedUpdate() override;
};

class rotate : public eng::Behaviour {
 public:
  float turnSpeed = 15;
  void update() override;
};

class Rotator : public eng::Behaviour {
 public:
  eng::Vec3 direction;
  float speed = 0;
  void update() override;
};

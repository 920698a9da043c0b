#pragma once
// A wall-mounted security camera that pans from side to side for ever. At
// start it draws its speed (10 x a random float in [0.25, 1] degrees per
// second) and then its sweep half-angle (a random float in [15, 90]) from
// the global generator, sets its local rotation to (0, +half-angle, 0) and
// starts sweeping toward negative yaw.
//
// Each sweep turns the camera about its own y axis once a frame until it
// has turned through twice the half-angle, then snaps it to the exact end
// angle and starts the other sweep, so the ends never drift. Any pitch or
// roll of the object is replaced at start: a tilted camera needs the tilt
// on a parent object.
#include "engine/core/Behaviour.h"

class SecurityCamMovement : public eng::Behaviour {
 public:
  float camRotateY = 0;        // half-angle of the sweep, degrees
  float camRotateSpeed = 10;   // degrees per second
  float amountRotated = 0;     // turned so far in the current sweep

  void start() override;

  eng::Task CamSweepNegative();
  eng::Task CamSweepPositive();

 private:
  // One sweep toward `sign` (-1 or +1) times the half-angle.
  eng::Task sweep(float sign);
};

#pragma once
// A camera that circles a target point: drag with the left mouse button to
// turn, with the right or middle button to pan, the wheel to zoom; the arrow
// keys turn and tilt, W/A/S/D pan, Q/E zoom. In flat mode (a level laid out
// in the x-y plane) the camera looks straight along +z with an orthographic
// view, and turning is off.
#include "engine/core/Behaviour.h"
#include "engine/math/Vec.h"

namespace eng {
class Camera;
}

class OrbitCamera : public eng::Behaviour {
 public:
  eng::Vec3 target{0, 0, 0};
  float distance = 120;
  float yaw = 30;    // degrees about the up axis
  float pitch = 55;  // degrees down from the horizon
  float minDistance = 5;
  float maxDistance = 4000;
  float turnDegreesPerPixel = 0.3f;
  float keyTurnDegreesPerSecond = 90;
  bool flat = false;
  // Drags that start inside this screen rectangle (pixels, origin bottom
  // left) are left to the UI panel.
  float ignoreX = 0, ignoreY = 0, ignoreW = 0, ignoreH = 0;

  // Looks at a box of the given centre and radius from a fitting distance.
  void frame(eng::Vec3 centre, float radius);
  void lateUpdate() override;
  // Places the camera from target, distance, yaw and pitch.
  void apply();

 private:
  bool dragging_ = false;
};

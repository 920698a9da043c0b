#pragma once
// A follow-camera rig for a third-person character: on the camera's object,
// it keeps the camera behind and above a target, catching up with its
// position at `moveSpeed` and swinging round behind its facing at
// `turnSpeed` (each a share per second of what is left; a turn speed of 0
// leaves the rig's heading alone). The turn speed may be changed at any
// time (an aiming character stops the swing by setting it to 0).
//
// The camera looks at a pivot `height` above the target from `distance`
// behind it, `pitch` degrees down. With avoidWalls, a wall between the
// pivot and the camera pulls the camera in front of it.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vec.h"

namespace eng {

class FollowCameraRig : public Behaviour {
 public:
  Ref<SceneObject> target;  // none: the object tagged "Player", looked up until found
  float moveSpeed = 6;
  float turnSpeed = 1;
  float height = 1.6f;
  float distance = 4;
  float pitch = 15;
  // To the right of the pivot, for an over-the-shoulder view. The camera
  // still looks along the target's heading, so that "up the stick" and the
  // target's facing agree.
  float sideOffset = 0;
  bool avoidWalls = true;

  void setTurnSpeed(float speed) { turnSpeed = speed; }
  // Degrees about the vertical the rig faces now.
  float yaw() const { return yaw_; }
  // Puts the rig behind the target at once.
  void snap();

  void start() override;
  void lateUpdate() override;

 private:
  void place();
  bool findTarget();

  Vec3 followed_;
  float yaw_ = 0;
  bool placed_ = false;
};

}  // namespace eng

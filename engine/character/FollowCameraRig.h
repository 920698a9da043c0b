#pragma once
// A follow-camera rig for a third-person character: on the camera's object,
// it keeps the camera behind and above a target, catching up with its
// position at `moveSpeed` and swinging round behind its facing at
// `turnSpeed` (each a share per second of what is left; a turn speed of 0
// leaves the rig's heading alone). The turn speed may be changed at any
// time (an aiming character stops the swing by setting it to 0).
//
// Two things hold the swing back, because a character steered relative to
// the camera turns toward the stick, and a camera that swung round with it
// would turn the stick's direction too: the character would spin on the
// spot (stick pushed back) or run in a tight circle (stick to the side).
// While the target turns faster than `spinTurnLimit` the swing stops (it
// comes back over about a second once the turn slows); and a target that
// faces back toward the camera, more than `awayLimit` degrees from the
// rig's heading, is not swung after at all, so that it runs toward the
// camera, seen from the front, until it heads away again.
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
  // Degrees a second; full swing up to three quarters of it. 0: no limit.
  float spinTurnLimit = 90;
  // Degrees off the rig's heading; the swing fades out over the last 45.
  float awayLimit = 135;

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

  // How much of the swing to apply now (0 to 1), after the spin limit.
  float spinShare(float heading, float dt);

  Vec3 followed_;
  float yaw_ = 0;
  float lastHeading_ = 0;
  float spinShare_ = 1;
  bool placed_ = false;
};

}  // namespace eng

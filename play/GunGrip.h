#pragma once
// Keeps an armed humanoid's hands on its gun: in the animator's IK pass it
// turns the aim pivot to `aimPitch`, makes the head (and a little of the
// body) look along the aim, and pins both hands (position and rotation) to
// the grips on the gun with the elbows toward their hints. The gun turns
// with the pivot, so the hands follow the aim.
//
// A character whose aim comes from elsewhere (a script that turns the pivot
// itself) sets `drivePivot` false; `ikEnabled` false leaves the pose to the
// animation alone.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

class GunGrip : public eng::Behaviour {
 public:
  eng::Ref<eng::SceneObject> aimPivot, rightHandTarget, leftHandTarget, rightElbowTarget, leftElbowTarget;
  bool ikEnabled = true;
  bool drivePivot = true;
  float aimPitch = 0;  // degrees; positive aims down
  float aimYaw = 0;    // degrees, relative to the body
  float lookDistance = 11;
  float bodyWeight = 0.3f;
  float headWeight = 1;
  float eyesWeight = 1;
  float clampWeight = 0.5f;

  // Finds the markers by their names below this object: "AimPivot",
  // "RightHandTarget", "LeftHandTarget", "RightElbowTarget", "LeftElbowTarget".
  void findMarkers();
  void onAnimatorIK(int layer) override;
};

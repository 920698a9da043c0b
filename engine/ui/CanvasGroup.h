#pragma once
// A canvas group sets alpha, interactivity and pointer blocking for its
// object and everything under it. Groups nest: the effective alpha is the
// product of the groups above, interactable and blocksRaycasts hold only if
// every group above allows them, and a group with ignoreParentGroups starts
// afresh. blocksRaycasts false lets pointer presses through the group's
// elements to whatever lies beneath; alpha does not change hit testing.
#include "engine/core/Behaviour.h"

namespace eng {

class SceneObject;

class CanvasGroup : public Behaviour {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
};

struct GroupState {
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

// The state an object gets from the enabled canvas groups on it and above it.
GroupState groupStateOf(const SceneObject& obj);
// `parent` combined with the groups on `obj` itself.
GroupState combineGroups(const GroupState& parent, const SceneObject& obj);

}  // namespace eng

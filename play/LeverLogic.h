#pragma once
// A one-time lever. While the player stands closer than Distance to it and
// something stays inside its trigger volume, each physics step shows the
// prompt (PopUp's renderer) and allows use; releasing the E key in such a
// frame pulls it: "ActivateLever" on LeverAnimator, "ActivateStatue" on
// StatueAnimatorToEnable, the lever's own audio source plays, and the
// prompt goes for good. Anything leaving the volume hides the prompt until
// the next step finds the player close again.
//
// The distance is measured between the player's and the lever's positions;
// the volume only decides when the test runs.
#include "engine/core/Behaviour.h"

namespace eng {
class Animator;
class SceneObject;
}  // namespace eng

class LeverLogic : public eng::Behaviour {
 public:
  eng::Animator* StatueAnimatorToEnable = nullptr;
  eng::Animator* LeverAnimator = nullptr;
  eng::Transform* Player = nullptr;  // the object tagged "Player", taken at wake-up
  float Distance = 3;
  eng::SceneObject* PopUp = nullptr;
  bool canActivate = false;
  bool finish = false;

  // Takes the player at wake-up, since trigger steps can come before the first frame.
  void awake() override;
  // After all per-frame work: a release of E while the prompt shows pulls the lever.
  void lateUpdate() override;
  void onTriggerStay(eng::Collider& other) override;
  void onTriggerExit(eng::Collider& other) override;

  void Activate();
  void Show();
  void Hide();

 private:
  void setPromptVisible(bool on);
};

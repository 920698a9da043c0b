#pragma once
// An enemy's blows: while its target stands within `reach` (measured on
// the ground, and no more than `reachUp` above or below), it strikes after
// a short wind-up and then every `interval` seconds, taking `damage` hit
// points of the target's PlayerVitals and playing its animator's "Attack".
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

class RobotAttack : public eng::Behaviour {
 public:
  eng::Ref<eng::SceneObject> target;  // none: the object tagged "Player"
  float reach = 1.7f;
  float reachUp = 1.5f;
  float windUp = 0.4f;
  float interval = 1.0f;
  int damage = 10;

  void update() override;

  bool inReach() const;
  int blows() const { return blows_; }

 private:
  float inReachFor_ = 0;
  float cooldown_ = 0;
  int blows_ = 0;
};

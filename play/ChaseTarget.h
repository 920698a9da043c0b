#pragma once
// Walks a character after a target in a straight line with the character
// motor on its object: it runs while far, walks while near and stops at
// `stopDistance`. For open ground; over a level, the navigation's AI
// control finds the way instead.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

class ChaseTarget : public eng::Behaviour {
 public:
  eng::Ref<eng::SceneObject> target;  // none: the object tagged "Player"
  float stopDistance = 2;
  float runDistance = 7;

  void fixedUpdate() override;
};

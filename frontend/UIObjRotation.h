#pragma once
// Turns the character panel's soldier model by dragging with the pointer:
// horizontal drags turn RotationX about its own y axis, vertical drags turn
// RotationY about its own x axis, rotSpeed degrees per pixel. The frame the
// pointer goes down turns nothing.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vec.h"

class UIObjRotation : public eng::Behaviour {
 public:
  eng::Ref<eng::SceneObject> RotationY;
  eng::Ref<eng::SceneObject> RotationX;
  float rotSpeed = 1;
  int rotType = 0;  // 1: turning on; 0: off; anything else keeps CanRotationSoldier
  eng::Vec3 mousePos;
  eng::Vec3 regMousePos;
  eng::Vec3 direction;
  bool CanRotationSoldier = false;

  void start() override;
  void update() override { RotateCharacter(); }
  void RotateCharacter();
};

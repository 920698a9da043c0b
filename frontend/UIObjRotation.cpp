/*
 * Turns pointer movement into rotation step by step: regMousePos holds the previous position, so
 * direction is the movement since then.
 */
#include "frontend/UIObjRotation.h"

#include "engine/input/InputSystem.h"

void UIObjRotation::start() {
  if (rotType == 1) CanRotationSoldier = true;
  if (rotType == 0) CanRotationSoldier = false;
}

void UIObjRotation::RotateCharacter() {
  const eng::Pointer& p = eng::inputSystem().primaryPointer();
  if (!p.held && !p.down) return;
  const eng::Vec3 at{p.position.x, p.position.y, 0};
  // Otherwise the jump from the last drag's end would turn the model.
  if (p.down) regMousePos = at;
  mousePos = at;
  direction = mousePos - regMousePos;
  regMousePos = at;
  if (eng::SceneObject* x = RotationX.get(); x && CanRotationSoldier)
    x->transform().rotate({0, -direction.x * rotSpeed, 0});
  if (eng::SceneObject* y = RotationY.get(); y && CanRotationSoldier)
    y->transform().rotate({-direction.y * rotSpeed, 0, 0});
}

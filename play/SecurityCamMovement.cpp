/*
 * Each sweep is a task that advances once a frame and, at its end, starts the opposite one, so the
 * two hand over to each other through the shared amountRotated.
 */
#include "play/SecurityCamMovement.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"

void SecurityCamMovement::start() {
  camRotateSpeed = 10 * eng::random().range(0.25f, 1.0f);
  camRotateY = eng::random().range(15.0f, 90.0f);
  transform().setLocalEulerAngles({0, camRotateY, 0});
  startTask(CamSweepNegative());
}

eng::Task SecurityCamMovement::CamSweepNegative() { return sweep(-1); }
eng::Task SecurityCamMovement::CamSweepPositive() { return sweep(+1); }

eng::Task SecurityCamMovement::sweep(float sign) {
  while (amountRotated < 2 * camRotateY) {
    const float step = camRotateSpeed * eng::deltaTime();
    amountRotated += step;
    transform().rotate({0, sign * step, 0});
    co_await eng::nextFrame();
  }
  // Cleared before the next sweep starts: its loop tests the same field and would otherwise end at
  // once.
  amountRotated = 0;
  transform().setLocalEulerAngles({0, sign * camRotateY, 0});
  startTask(sign < 0 ? CamSweepPositive() : CamSweepNegative());
}

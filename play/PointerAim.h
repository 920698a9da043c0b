#pragma once
// Aiming with the mouse: while a mouse button is held, the direction on the
// screen from `aimFrom` (the player) to the pointer feeds the virtual axes
// "Mouse X" and "Mouse Y" as a unit vector, as a fully tilted aim stick
// would; when the button is let go the axes are released to their other
// feeders (a gamepad's right stick, the on-screen aim stick). A press that
// starts on an on-screen stick or on a control that catches presses (a
// canvas's buttons, an immediate-mode button) belongs to it and aims
// nothing here: clicking the pause button fires no shot.
//
// While it is enabled the two axes read no mouse movement: moving the mouse
// alone must not aim (and fire), only holding a button does. Their other
// bindings (the gamepad stick) stay, and the full table comes back when it
// is disabled.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/input/AxisSettings.h"

class PointerAim : public eng::Behaviour {
 public:
  eng::Ref<eng::SceneObject> aimFrom;
  std::string horizontalAxis = "Mouse X";
  std::string verticalAxis = "Mouse Y";

  void onEnable() override;
  void onDisable() override;
  void update() override;

  bool aiming() const { return holding_; }

 private:
  void stop();
  std::vector<eng::AxisBinding> saved_;
  bool swapped_ = false;
  bool holding_ = false;
  bool pressOnUi_ = false;
};

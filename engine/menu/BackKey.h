#pragma once
// Escape or a gamepad's B presses a panel's Back button, so that a keyboard
// or sofa player leaves a panel the way a pointer does. Sits on the panel:
// it acts only while the panel is active and fully shown (a panel that is
// sliding in or out, its canvas group part faded, ignores the key, so one
// press never goes back two panels), and never while an advertisement
// covers the screen.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class Button;
}

namespace eng::menu {

class BackKey : public Behaviour {
 public:
  Ref<Button> button;

  void update() override;
};

// Adds a BackKey for `back` to the panel `panel`.
BackKey& addBackKey(SceneObject& panel, Button& back);

}  // namespace eng::menu

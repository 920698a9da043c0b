#pragma once
// Keeps a control focused for keyboard and gamepad players. A click on empty
// space, or a panel that closes under the selected control, leaves the event
// system with nothing usable selected, and arrow keys would then start from
// an arbitrary control. While its object is active, the keeper puts the
// focus back: on the last control that was selected under its object, else
// on the control it was last handed. It never takes the focus away from a
// usable control, wherever that is.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace eng::menu {

class FocusKeeper : public Behaviour {
 public:
  // Focuses `control` now and keeps it as the fallback.
  void setFocus(SceneObject* control);
  SceneObject* focusTarget() const { return target_.get(); }

  void lateUpdate() override;

 private:
  bool usable(SceneObject* obj) const;
  Ref<SceneObject> target_;
  Ref<SceneObject> last_;
};

}  // namespace eng::menu

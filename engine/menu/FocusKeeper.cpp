/*
 * Looks at the event system's selection in the late update and repairs it only when it is
 * unusable. Two references drive the repair: the last usable selection below this object, then the
 * control given to setFocus.
 */
#include "engine/menu/FocusKeeper.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"

namespace eng::menu {

bool FocusKeeper::usable(SceneObject* obj) const {
  if (!obj || !obj->activeInHierarchy()) return false;
  for (Selectable* s : obj->getComponents<Selectable>())
    if (s->isInteractable()) return true;
  return false;
}

void FocusKeeper::setFocus(SceneObject* control) {
  target_ = Ref<SceneObject>(control);
  // Replacing the remembered selection too makes lateUpdate prefer the new control over an older
  // one.
  last_ = Ref<SceneObject>(control);
  if (EventSystem* es = EventSystem::current()) es->setSelectedGameObject(control);
}

void FocusKeeper::lateUpdate() {
  EventSystem* es = EventSystem::current();
  if (!es) return;
  SceneObject* selected = es->currentSelectedGameObject();
  if (usable(selected)) {
    if (selected->transform().isChildOf(transform())) last_ = Ref<SceneObject>(selected);
    return;
  }
  if (usable(last_.get()))
    es->setSelectedGameObject(last_.get());
  else if (usable(target_.get()))
    es->setSelectedGameObject(target_.get());
}

}  // namespace eng::menu

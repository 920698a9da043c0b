/*
 * Works out a control's state, colour and navigation neighbour on demand. The state is derived
 * from the pointer and selection flags on each call and not stored, so a change in the object's
 * activity or its groups shows at the next query. stateColor builds on that state, and
 * findSelectable uses the same interactable test to pass over controls that can't be used.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiFrame.h"

namespace eng {

bool Selectable::isInteractable() const {
  return interactable && enabled() && sceneObject().activeInHierarchy() && groupStateOf(sceneObject()).interactable;
}

SelectionState Selectable::currentState() const {
  // The order sets the priority: a selected control under the mouse shows as Selected, not
  // Highlighted, and a disabled one ignores all the flags.
  if (!isInteractable()) return SelectionState::Disabled;
  if (pointerDown_) return SelectionState::Pressed;
  if (selected_) return SelectionState::Selected;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

Color Selectable::stateColor() const {
  switch (currentState()) {
    case SelectionState::Normal: return colors.normal;
    case SelectionState::Highlighted: return colors.highlighted;
    case SelectionState::Pressed: return colors.pressed;
    case SelectionState::Selected: return colors.selected;
    case SelectionState::Disabled: return colors.disabled;
  }
  return colors.normal;
}

Graphic* Selectable::graphic() const {
  // An assigned targetGraphic takes precedence over the graphic on the control's own object.
  if (Graphic* g = targetGraphic.get()) return g;
  return sceneObject().getComponent<Graphic>();
}

void Selectable::select() {
  if (EventSystem* es = EventSystem::current()) es->setSelectedGameObject(&sceneObject());
}

// Without this, a control disabled while held would still count as pressed once enabled again. The
// selection flag isn't touched here.
void Selectable::onDisable() {
  pointerDown_ = false;
  pointerInside_ = false;
}

Selectable* Selectable::findSelectable(MoveDirection dir, const UiFrame& frame) const {
  using M = Navigation::Mode;
  bool horizontal = dir == MoveDirection::Left || dir == MoveDirection::Right;
  switch (navigation.mode) {
    case M::None:
      return nullptr;
    // Explicit links are returned as they are, possibly null and without the interactable test
    // applied in the search below.
    case M::Explicit:
      switch (dir) {
        case MoveDirection::Up: return navigation.selectOnUp.get();
        case MoveDirection::Down: return navigation.selectOnDown.get();
        case MoveDirection::Left: return navigation.selectOnLeft.get();
        case MoveDirection::Right: return navigation.selectOnRight.get();
      }
      return nullptr;
    case M::Horizontal:
      if (!horizontal) return nullptr;
      break;
    case M::Vertical:
      if (horizontal) return nullptr;
      break;
    case M::Automatic:
      break;
  }
  const UiNode* self = frame.nodeOf(sceneObject());
  // A control without a node in this frame has no rectangle to search from.
  if (!self) return nullptr;
  const Rect& r = self->screenRect;
  Vec2 d = dir == MoveDirection::Left ? Vec2{-1, 0} : dir == MoveDirection::Right ? Vec2{1, 0}
         : dir == MoveDirection::Up   ? Vec2{0, 1}  : Vec2{0, -1};
  // From the middle of the edge facing the move to the other controls' centres:
  // the best is the one furthest along the direction for its squared distance,
  // so near controls straight ahead win over far or sideways ones.
  Vec2 from = r.center() + Vec2{d.x * r.width * 0.5f, d.y * r.height * 0.5f};
  Selectable* best = nullptr;
  float bestScore = 0;
  for (Selectable* other : frame.selectables()) {
    // Mode None also keeps a control from being found by others, not just from moving on.
    if (other == this || !other->isInteractable() || other->navigation.mode == M::None) continue;
    const UiNode* n = frame.nodeOf(other->sceneObject());
    Vec2 v = n->screenRect.center() - from;
    float along = v.x * d.x + v.y * d.y;
    // Drops controls level with the edge or behind it, which also keeps the squared distance below
    // from being zero.
    if (along <= 0) continue;
    // A centre 50 straight ahead scores 50 / 2500 = 0.02; one 50 ahead and 100 to the side scores
    // 50 / 12500 = 0.004.
    float score = along / v.sqrLength();
    // On equal scores the control that comes first in the frame's list is kept.
    if (score > bestScore) {
      bestScore = score;
      best = other;
    }
  }
  return best;
}

}  // namespace eng

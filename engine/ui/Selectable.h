#pragma once
// A control the pointer and the keyboard can reach: its look follows its
// state (normal, highlighted while the mouse is over it, pressed, selected by
// the event system, disabled), shown by tinting its target graphic with the
// state's colour. It is interactable when its own flag, every canvas group
// above it and its active and enabled state allow it.
//
// Navigation picks the control reached by up/down/left/right: Explicit uses
// the four references, Automatic the nearest control in that direction
// (Horizontal and Vertical restrict Automatic to one axis), None never.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/input/Rect.h"
#include "engine/math/Vec.h"

namespace eng {

class Graphic;
class UiFrame;

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };
enum class MoveDirection { Left, Right, Up, Down };

struct ColorBlock {
  Color normal{1, 1, 1, 1};
  Color highlighted{0.85f, 0.92f, 1, 1};
  Color pressed{0.65f, 0.65f, 0.65f, 1};
  Color selected{1, 0.9f, 0.55f, 1};
  Color disabled{0.6f, 0.6f, 0.6f, 0.5f};
};

class Selectable;

struct Navigation {
  enum class Mode { None, Horizontal, Vertical, Automatic, Explicit };
  Mode mode = Mode::Automatic;
  Ref<Selectable> selectOnUp, selectOnDown, selectOnLeft, selectOnRight;
};

class Selectable : public Behaviour {
 public:
  bool interactable = true;
  ColorBlock colors;
  Navigation navigation;
  Ref<Graphic> targetGraphic;  // none: the graphic on this object

  // Fired by the event system (designer-wired, e.g. caption changes on hover).
  Event<> onSelected, onDeselected, onPointerEnter, onPointerExit;

  bool isInteractable() const;
  SelectionState currentState() const;
  Color stateColor() const;
  Graphic* graphic() const;

  bool isSelected() const { return selected_; }
  bool isPointerInside() const { return pointerInside_; }
  bool isPointerDown() const { return pointerDown_; }

  // Makes this control the selected one of the running event system.
  void select();
  // The control reached by moving in `dir`, among the controls of `frame`.
  virtual Selectable* findSelectable(MoveDirection dir, const UiFrame& frame) const;

  // ---- called by the event system
  // `rect` is the control's rectangle on screen (pixels, y up).
  virtual void pointerDown(Vec2 /*pos*/, const Rect& /*rect*/) {}
  virtual void drag(Vec2 /*pos*/, const Rect& /*rect*/) {}
  virtual void click() {}
  virtual void submit() {}
  // A move while selected; true when the control used it itself (a slider
  // stepping its value) instead of passing the selection on.
  virtual bool move(MoveDirection /*dir*/) { return false; }
  // Catches pointer presses even without a graphic (a control that draws itself).
  virtual bool drawsItself() const { return false; }

  void onDisable() override;

 private:
  friend class EventSystem;
  bool selected_ = false;
  bool pointerInside_ = false;
  bool pointerDown_ = false;
};

}  // namespace eng

#pragma once
// The UI event system: holds the selected control and turns the input into
// UI events, once per frame in its update.
//
// Pointers (the mouse's left button and every finger):
//   - a press goes to the front-most element under it (UiFrame::raycast) and
//     from there to the first control on it or above it; a press that lands
//     elsewhere than the selected control clears the selection, and a press
//     on an interactable control selects it (unless its navigation is None);
//   - a control is clicked when press and release land on it;
//   - the mouse highlights the control it is over; a finger while it is down.
// Keyboard and gamepad, while sendNavigationEvents is set:
//   - the raw "Horizontal" and "Vertical" axes (arrows, WASD, d-pad, left
//     stick) move the selection, at once and then repeated after
//     repeatDelay at actionsPerSecond while held (unscaled time); with
//     nothing selected a move selects firstSelectedGameObject, or else the
//     first interactable control;
//   - Enter (or keypad Enter, or gamepad A) submits the selected control.
#include <unordered_map>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

namespace eng {

class InputSystem;
class SceneObject;
class UiFrame;
struct Pointer;

class EventSystem : public Behaviour {
 public:
  ~EventSystem() override;

  Ref<SceneObject> firstSelectedGameObject;
  bool sendNavigationEvents = true;
  float repeatDelay = 0.5f;
  float actionsPerSecond = 10;

  SceneObject* currentSelectedGameObject() const { return selected_.get(); }
  // Selects `obj` (nullptr clears the selection). A call made from inside a
  // selection's own callbacks is refused with a log line.
  void setSelectedGameObject(SceneObject* obj);
  // True while that pointer is over an element that catches presses.
  bool isPointerOverGameObject(int pointerId = -1) const;

  // The enabled event system of the running engine, or nullptr.
  static EventSystem* current();

  // One frame of UI events from `input` over `frame`.
  void process(const InputSystem& input, const UiFrame& frame);

  void start() override;
  void update() override;
  void onEnable() override;
  void onDisable() override;

 private:
  struct PointerState {
    Ref<Selectable> hover;
    Ref<Selectable> press;
    bool overElement = false;
  };
  void processPointer(const Pointer& p, const UiFrame& frame);
  void setHover(PointerState& s, Selectable* over);
  void navigate(const InputSystem& input, const UiFrame& frame);
  void moveSelection(MoveDirection dir, const UiFrame& frame);

  Ref<SceneObject> selected_;
  bool selecting_ = false;
  std::unordered_map<int, PointerState> pointers_;
  int lastMove_ = -1;  // MoveDirection held last frame, -1 for none
  double nextMoveTime_ = 0;
};

}  // namespace eng

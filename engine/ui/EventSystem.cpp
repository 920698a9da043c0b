/*
 * Turns each frame's pointer and navigation input into hover, press, drag, click and selection
 * changes on Selectables. update builds one UiFrame for the screen size and hands it to process,
 * which treats the pointers first and navigation after them, so a submit acts on the selection a
 * pointer has just made. pointers_ keeps the hovered and pressed element of each pointer id
 * between frames, while selection changes go through setSelectedGameObject.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UiFrame.h"

namespace eng {
namespace {
std::vector<EventSystem*>& registry() {
  static std::vector<EventSystem*> systems;
  return systems;
}

Selectable* selectableOn(SceneObject* obj) {
  if (!obj) return nullptr;
  for (Selectable* s : obj->getComponents<Selectable>())
    if (s->enabled()) return s;
  return nullptr;
}
}  // namespace

EventSystem::~EventSystem() { std::erase(registry(), this); }

void EventSystem::onEnable() {
  if (std::find(registry().begin(), registry().end(), this) == registry().end()) registry().push_back(this);
}

void EventSystem::onDisable() {
  std::erase(registry(), this);
  // Releases what the pointers hold, so that no element stays marked as pressed or hovered while
  // this system no longer updates it.
  for (auto& [id, s] : pointers_) {
    if (Selectable* p = s.press.get()) p->pointerDown_ = false;
    setHover(s, nullptr);
  }
  pointers_.clear();
}

// Picks the first active one of the current engine, in the order they were enabled; null when
// there is no engine.
EventSystem* EventSystem::current() {
  Engine* e = Engine::currentOrNull();
  for (EventSystem* s : registry())
    if (e && &s->sceneObject().engine() == e && s->isActiveAndEnabled()) return s;
  return nullptr;
}

void EventSystem::start() {
  if (!selected_ && firstSelectedGameObject) setSelectedGameObject(firstSelectedGameObject.get());
}

void EventSystem::update() {
  InputSystem* in = sceneObject().engine().system<InputSystem>();
  if (!in) return;
  UiFrame frame = UiFrame::build(sceneObject().engine(), in->screenSize());
  process(*in, frame);
}

void EventSystem::setSelectedGameObject(SceneObject* obj) {
  // The onSelected and onDeselected handlers run inside this method; the guard keeps one that
  // selects something else from starting a second change halfway through the first.
  if (selecting_) {
    logLine("EventSystem: a selection was requested while one is being made; ignored");
    return;
  }
  if (selected_.get() == obj) return;
  selecting_ = true;
  Ref<SceneObject> old = selected_;
  // Set before the handlers run, so that they already see the new selection.
  selected_ = Ref<SceneObject>(obj);
  if (SceneObject* o = old.get())
    for (Selectable* s : o->getComponents<Selectable>()) {
      s->selected_ = false;
      s->onDeselected.invoke();
    }
  if (obj)
    for (Selectable* s : obj->getComponents<Selectable>()) {
      s->selected_ = true;
      s->onSelected.invoke();
    }
  selecting_ = false;
}

bool EventSystem::isPointerOverGameObject(int pointerId) const {
  auto it = pointers_.find(pointerId);
  // True over any element the raycast hit, even one without a Selectable to handle it; false for
  // an id that is not tracked.
  return it != pointers_.end() && it->second.overElement;
}

void EventSystem::process(const InputSystem& input, const UiFrame& frame) {
  for (const Pointer& p : input.pointers()) processPointer(p, frame);
  if (sendNavigationEvents) navigate(input, frame);
}

void EventSystem::setHover(PointerState& s, Selectable* over) {
  Selectable* old = s.hover.get();
  if (old == over) return;
  s.hover = Ref<Selectable>(over);
  if (old) {
    old->pointerInside_ = false;
    old->onPointerExit.invoke();
  }
  if (over) {
    over->pointerInside_ = true;
    over->onPointerEnter.invoke();
  }
}

void EventSystem::processPointer(const Pointer& p, const UiFrame& frame) {
  PointerState& s = pointers_[p.id];
  SceneObject* hit = frame.raycast(p.position);
  Selectable* over = UiFrame::handlerOf(hit);
  s.overElement = hit != nullptr;
  if (p.isMouse() || p.held || p.down) setHover(s, over);

  if (p.down) {
    SceneObject* overObj = over ? &over->sceneObject() : nullptr;
    // A press anywhere but on the selected element drops the selection, on empty space too.
    if (overObj != selected_.get()) setSelectedGameObject(nullptr);
    if (over && over->isInteractable()) {
      if (Selectable* old = s.press.get()) old->pointerDown_ = false;
      s.press = Ref<Selectable>(over);
      over->pointerDown_ = true;
      if (over->navigation.mode != Navigation::Mode::None) setSelectedGameObject(overObj);
      if (const UiNode* n = frame.nodeOf(*overObj)) over->pointerDown(p.position, n->screenRect);
    }
  } else if (p.held) {
    // Drags go to the element that was pressed, even after the pointer has left it.
    if (Selectable* pressed = s.press.get(); pressed && pressed->isInteractable())
      if (const UiNode* n = frame.nodeOf(pressed->sceneObject())) pressed->drag(p.position, n->screenRect);
  }

  if (p.up) {
    if (Selectable* pressed = s.press.get()) {
      pressed->pointerDown_ = false;
      if (pressed == over && pressed->isInteractable()) pressed->click();
    }
    s.press.reset();
    if (!p.isMouse()) {
      setHover(s, nullptr);
      // Must stay last: s refers into pointers_ and dangles after the erase.
      pointers_.erase(p.id);
    }
  }
}

void EventSystem::navigate(const InputSystem& input, const UiFrame& frame) {
  float x = input.hasAxis("Horizontal") ? input.axisRaw("Horizontal") : 0.0f;
  float y = input.hasAxis("Vertical") ? input.axisRaw("Vertical") : 0.0f;
  // The stronger axis wins and a tie goes to the horizontal one: x 0.7, y 0.6 gives Right, and x
  // 0.3, y -0.8 gives Down. With both below 0.5 there is no direction.
  int dir = -1;
  if (std::fabs(x) >= 0.5f && std::fabs(x) >= std::fabs(y))
    dir = static_cast<int>(x > 0 ? MoveDirection::Right : MoveDirection::Left);
  else if (std::fabs(y) >= 0.5f)
    dir = static_cast<int>(y > 0 ? MoveDirection::Up : MoveDirection::Down);

  double now = sceneObject().engine().time().unscaledTime;
  // Letting go resets lastMove_, so the next push moves at once. A held direction repeats after
  // repeatDelay and then at actionsPerSecond: with 0.5 seconds and 10 per second, moves come at
  // about 0, 0.5 and 0.6.
  if (dir < 0) {
    lastMove_ = -1;
  } else if (dir != lastMove_) {
    lastMove_ = dir;
    nextMoveTime_ = now + repeatDelay;
    moveSelection(static_cast<MoveDirection>(dir), frame);
  } else if (now + 1e-9 >= nextMoveTime_) {
    nextMoveTime_ = now + (actionsPerSecond > 0 ? 1.0 / actionsPerSecond : 1e9);
    moveSelection(static_cast<MoveDirection>(dir), frame);
  }

  bool submit = input.keyDown(Key::Return) || input.keyDown(Key::KeypadEnter) ||
                input.anyGamepadButtonDown(GamepadButton::South);
  // selected_ is read afresh here, so a move made in this same frame decides which element is
  // submitted.
  if (submit)
    if (SceneObject* sel = selected_.get(); sel && frame.nodeOf(*sel))
      if (Selectable* s = selectableOn(sel)) s->submit();
}

void EventSystem::moveSelection(MoveDirection dir, const UiFrame& frame) {
  SceneObject* sel = selected_.get();
  Selectable* current = (sel && frame.nodeOf(*sel)) ? selectableOn(sel) : nullptr;
  // With no usable selection the push only picks a starting element: firstSelectedGameObject if
  // the frame has it, else the first interactable one whose navigation mode is not None.
  if (!current) {
    SceneObject* first = firstSelectedGameObject.get();
    if (first && frame.nodeOf(*first)) {
      setSelectedGameObject(first);
      return;
    }
    for (Selectable* s : frame.selectables())
      if (s->isInteractable() && s->navigation.mode != Navigation::Mode::None) {
        setSelectedGameObject(&s->sceneObject());
        return;
      }
    return;
  }
  // A true result ends the step here, so the selection stays on the current element.
  if (current->move(dir)) return;
  if (Selectable* next = current->findSelectable(dir, frame)) setSelectedGameObject(&next->sceneObject());
}

}  // namespace eng

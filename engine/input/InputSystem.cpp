/*
 * Turns queued raw events into per-frame state for keys, mouse, touches and gamepads, and into
 * smoothed named axes. Events wait in `queue_` until `step` runs due scheduled actions, ages the
 * old state with `roll`, applies the events in order, advances the axes and rebuilds the touch and
 * pointer lists. The left mouse button also feeds the touch list, marked `fromMouse`. Queries read
 * what the last step left, so a scripted press shows up only after the next one. `bindings_`,
 * `smoothed_` and `axisIndex_` share indices and must be rebuilt together.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/input/TouchStick.h"

namespace eng {

InputSystem::InputSystem() {
  setAxisBindings(defaultAxisBindings());
  // Puts the mouse pointer in `pointers_` before the first step, because `primaryPointer` calls
  // `front()` on that list.
  buildViews();
}

void InputSystem::input() {
  step(engine().time().unscaledDelta, engine().time().frameCount);
  // Runs after `step`, so the sticks are processed against this frame's touches and pointers.
  TouchStick::processAll(engine(), *this);
}

void InputSystem::step(float dt, std::uint64_t frame) {
  // Due actions first (in the order they were scheduled); they may queue events.
  std::vector<std::function<void(InputSystem&)>> due;
  // Due actions are moved out before any is called, so an action may call `atFrame` without
  // disturbing this loop. A frame number already passed still counts as due.
  std::erase_if(scheduled_, [&](auto& s) {
    if (s.first > frame) return false;
    due.push_back(std::move(s.second));
    return true;
  });
  for (auto& fn : due) fn(*this);

  // The old down and up flags must go before the new events set theirs; in the other order no
  // press would ever be seen.
  roll();
  // Taken after the actions have run, so events they queue take effect in this same step.
  auto events = std::move(queue_);
  queue_.clear();
  for (const Raw& r : events) apply(r);
  updateAxes(dt);
  buildViews();
}

// Clears this-frame flags and ages the touches: last frame's ended touches go,
// a touch released in the frame it began ends now.
void InputSystem::roll() {
  for (auto& f : keys_) f.down = f.up = false;
  for (auto& f : mouseButtons_) f.down = f.up = false;
  for (auto& p : gamepads_)
    for (auto& f : p.buttons) f.down = f.up = false;
  mouseDelta_ = {};
  wheel_ = 0;
  text_.clear();
  std::erase_if(touches_, [](const TouchSlot& t) {
    return t.touch.phase == TouchPhase::Ended || t.touch.phase == TouchPhase::Canceled;
  });
  for (auto& t : touches_) {
    t.touch.deltaPosition = {};
    // A tap begun and released in frame N reads Began in N, Ended in N+1, and is erased by the
    // roll of N+2.
    t.touch.phase = t.endPending ? TouchPhase::Ended : TouchPhase::Stationary;
    t.endPending = false;
  }
}

void InputSystem::apply(const Raw& r) {
  using T = Raw::Type;
  switch (r.type) {
    case T::KeyDown: {
      auto& f = keys_[static_cast<std::size_t>(r.key)];
      // A repeated KeyDown for a held key is dropped, so `down` is set once per press. A press and
      // release within one step leave `down` and `up` both true and `held` false.
      if (r.key == Key::None || f.held) return;
      f.held = f.down = true;
      return;
    }
    case T::KeyUp: {
      auto& f = keys_[static_cast<std::size_t>(r.key)];
      if (r.key == Key::None || !f.held) return;
      f.held = false;
      f.up = true;
      return;
    }
    case T::Text:
      text_ += r.text;
      return;
    case T::MouseMove:
      // Without a supplied relative motion the delta is the distance from the old position, worked
      // out here before `applyMouseMove` overwrites `mousePos_`.
      applyMouseMove(r.pos, r.hasRel ? r.rel : r.pos - mousePos_);
      return;
    case T::MouseDown: {
      if (r.index < 0 || r.index >= kMouseButtonCount) return;
      // Moves the mouse to the press position first, because the touch below begins at
      // `mousePos_`. This happens even when the button turns out to be held already.
      applyMouseMove(r.pos, r.pos - mousePos_);
      auto& f = mouseButtons_[static_cast<std::size_t>(r.index)];
      if (f.held) return;
      f.held = f.down = true;
      if (r.index == 0) touchBegin(Source::Mouse, 0, mousePos_, true);
      return;
    }
    case T::MouseUp: {
      if (r.index < 0 || r.index >= kMouseButtonCount) return;
      applyMouseMove(r.pos, r.pos - mousePos_);
      auto& f = mouseButtons_[static_cast<std::size_t>(r.index)];
      if (!f.held) return;
      f.held = false;
      f.up = true;
      if (r.index == 0) touchEnd(Source::Mouse, 0);
      return;
    }
    case T::Wheel:
      wheel_ += r.value;
      return;
    case T::TouchDown:
      touchBegin(r.source, r.id, r.pos, false);
      return;
    case T::TouchMove:
      touchMoveTo(r.source, r.id, r.pos);
      return;
    case T::TouchUp:
      touchEnd(r.source, r.id);
      return;
    case T::PadAxis: {
      // `padSlot` marks a pad as connected, so a late Sdl event must stop here or it would bring
      // an unplugged pad back. Events from other sources pass, and connect the pad by using it.
      if (r.source == Source::Sdl && !gamepadConnected(r.index)) return;  // unplugged meanwhile
      if (r.index2 < 0 || r.index2 >= static_cast<int>(kGamepadAxisCount)) return;
      padSlot(r.index).axes[static_cast<std::size_t>(r.index2)] = r.value;
      return;
    }
    case T::PadDown:
    case T::PadUp: {
      if (r.source == Source::Sdl && !gamepadConnected(r.index)) return;
      if (r.index2 < 0 || r.index2 >= static_cast<int>(kGamepadButtonCount)) return;
      auto& f = padSlot(r.index).buttons[static_cast<std::size_t>(r.index2)];
      bool press = r.type == T::PadDown;
      if (f.held == press) return;
      f.held = press;
      (press ? f.down : f.up) = true;
      return;
    }
    case T::FocusLost:
      applyFocusLost();
      return;
  }
}

void InputSystem::applyMouseMove(Vec2 pos, Vec2 rel) {
  mousePos_ = pos;
  // Adds up, since several moves can arrive in one step.
  mouseDelta_ += rel;
  touchMoveTo(Source::Mouse, 0, pos);
}

// Nothing stays held while the window is away: the release would never arrive.
void InputSystem::applyFocusLost() {
  for (auto& f : keys_)
    if (f.held) {
      f.held = false;
      f.up = true;
    }
  for (std::size_t i = 0; i < mouseButtons_.size(); ++i)
    if (mouseButtons_[i].held) {
      mouseButtons_[i].held = false;
      mouseButtons_[i].up = true;
      if (i == 0) touchEnd(Source::Mouse, 0);
    }
  for (auto& t : touches_)
    if (t.touch.phase != TouchPhase::Ended) t.touch.phase = TouchPhase::Canceled;
}

// Finished touches are skipped, so a source can reuse an id while its ended slot is still listed.
// The pointer goes into `touches_` and is invalid once a touch is added or erased.
InputSystem::TouchSlot* InputSystem::findTouch(Source s, std::int64_t id) {
  for (auto& t : touches_)
    if (t.source == s && t.sourceId == id && t.touch.phase != TouchPhase::Ended &&
        t.touch.phase != TouchPhase::Canceled)
      return &t;
  return nullptr;
}

// Smallest id not in the list. An ended touch keeps its id until `roll` erases it: with fingers 0
// and 1 down, lifting 0 frees that number for a new finger only after the next roll.
int InputSystem::freeFingerId() const {
  for (int id = 0;; ++id) {
    bool used = std::any_of(touches_.begin(), touches_.end(), [id](const TouchSlot& t) { return t.touch.fingerId == id; });
    if (!used) return id;
  }
}

void InputSystem::touchBegin(Source s, std::int64_t id, Vec2 pos, bool fromMouse) {
  if (findTouch(s, id)) {  // a second "down" for a finger already down is a move
    touchMoveTo(s, id, pos);
    return;
  }
  TouchSlot slot;
  slot.source = s;
  slot.sourceId = id;
  slot.touch.fingerId = freeFingerId();
  slot.touch.position = pos;
  slot.touch.phase = TouchPhase::Began;
  slot.touch.fromMouse = fromMouse;
  touches_.push_back(slot);
}

void InputSystem::touchMoveTo(Source s, std::int64_t id, Vec2 pos) {
  TouchSlot* t = findTouch(s, id);
  // After a release that is waiting in `endPending`, the touch keeps its last position.
  if (!t || t->endPending) return;
  // Moves within a step accumulate: x going 10, 13, 18 gives a delta of 8. A touch in its first
  // frame stays Began even if it moves, so its start is not hidden.
  t->touch.deltaPosition += pos - t->touch.position;
  t->touch.position = pos;
  if (t->touch.phase == TouchPhase::Stationary && !(t->touch.deltaPosition == Vec2{})) t->touch.phase = TouchPhase::Moved;
}

void InputSystem::touchEnd(Source s, std::int64_t id) {
  TouchSlot* t = findTouch(s, id);
  if (!t) return;
  // Ending it at once would overwrite Began before anyone could read it, so the end is left for
  // the next `roll`.
  if (t->touch.phase == TouchPhase::Began)
    t->endPending = true;
  else
    t->touch.phase = TouchPhase::Ended;
}

// Rebuilds both lists from scratch, which invalidates pointers and references handed out by
// `pointer` and `primaryPointer`. The mouse entry always comes first.
void InputSystem::buildViews() {
  touchView_.clear();
  pointers_.clear();
  Pointer m;
  m.id = kMousePointerId;
  m.position = mousePos_;
  m.delta = mouseDelta_;
  m.down = mouseButtons_[0].down;
  m.held = mouseButtons_[0].held;
  m.up = mouseButtons_[0].up;
  pointers_.push_back(m);
  for (const auto& t : touches_) {
    if (!t.touch.fromMouse || mouseAsTouch_) touchView_.push_back(t.touch);
    // The mouse already has its own entry above; adding its touch as well would report one press
    // twice.
    if (t.touch.fromMouse) continue;
    Pointer p;
    p.id = t.touch.fingerId;
    p.position = t.touch.position;
    p.delta = t.touch.deltaPosition;
    p.down = t.touch.phase == TouchPhase::Began;
    p.up = t.touch.phase == TouchPhase::Ended || t.touch.phase == TouchPhase::Canceled;
    p.held = !p.up;
    pointers_.push_back(p);
  }
}

const Pointer* InputSystem::pointer(int id) const {
  for (const auto& p : pointers_)
    if (p.id == id) return &p;
  return nullptr;
}

// An active mouse wins because it is listed first, then the touch that has been listed longest.
// With nothing active the idle mouse is returned, so there is always a result.
const Pointer& InputSystem::primaryPointer() const {
  for (const auto& p : pointers_)
    if (p.down || p.held || p.up) return p;
  return pointers_.front();
}

void InputSystem::setMouseAsTouch(bool on) {
  mouseAsTouch_ = on;
  // Applies the new setting to the current frame's touches without waiting for the next step.
  buildViews();
}

bool InputSystem::anyKey() const {
  return std::any_of(keys_.begin(), keys_.end(), [](const Flags& f) { return f.held; });
}

bool InputSystem::anyKeyDown() const {
  return std::any_of(keys_.begin(), keys_.end(), [](const Flags& f) { return f.down; });
}

const InputSystem::Flags& InputSystem::mouseFlags(int b) const {
  if (b < 0 || b >= kMouseButtonCount) return noFlags_;
  return mouseButtons_[static_cast<std::size_t>(b)];
}

const InputSystem::Flags& InputSystem::padFlags(int pad, GamepadButton b) const {
  if (!gamepadConnected(pad) || b >= GamepadButton::Count) return noFlags_;
  return gamepads_[static_cast<std::size_t>(pad)].buttons[static_cast<std::size_t>(b)];
}

bool InputSystem::gamepadConnected(int pad) const {
  // The range test comes first and guards the index; `padFlags` and `gamepadAxis` rely on it for
  // their own indexing.
  return pad >= 0 && pad < gamepadCount() && gamepads_[static_cast<std::size_t>(pad)].connected;
}

float InputSystem::gamepadAxis(int pad, GamepadAxis a) const {
  if (!gamepadConnected(pad) || a >= GamepadAxis::Count) return 0;
  return gamepads_[static_cast<std::size_t>(pad)].axes[static_cast<std::size_t>(a)];
}

bool InputSystem::anyGamepadButtonDown(GamepadButton b) const {
  for (int i = 0; i < gamepadCount(); ++i)
    if (gamepadButtonDown(i, b)) return true;
  return false;
}

InputSystem::Gamepad& InputSystem::padSlot(int pad) {
  if (pad < 0) pad = 0;
  // Using pad 2 with an empty list creates slots 0 to 2 but marks only slot 2 connected here.
  // Growing may move the slots, so don't keep an older `Gamepad` reference across this call.
  if (pad >= gamepadCount()) gamepads_.resize(static_cast<std::size_t>(pad) + 1);
  Gamepad& g = gamepads_[static_cast<std::size_t>(pad)];
  g.connected = true;
  return g;
}

void InputSystem::setScreenSize(Vec2 size) {
  // A size with a zero or negative side is ignored and the previous one stays.
  if (size.x > 0 && size.y > 0) screen_ = size;
}

// ---------------------------------------------------------------- axes

void InputSystem::setAxisBindings(std::vector<AxisBinding> bindings) {
  bindings_ = std::move(bindings);
  rebuildAxisIndex();
}

void InputSystem::addAxisBinding(AxisBinding b) {
  bindings_.push_back(std::move(b));
  rebuildAxisIndex();
}

void InputSystem::rebuildAxisIndex() {
  // Every smoothed value restarts at 0, also when a single binding is added, so a key axis in
  // mid-travel begins again.
  smoothed_.assign(bindings_.size(), 0.0f);
  axisIndex_.clear();
  // Stores positions rather than pointers, since `bindings_` can reallocate. Bindings of one name
  // keep their table order.
  for (std::size_t i = 0; i < bindings_.size(); ++i) axisIndex_[bindings_[i].name].push_back(i);
}

const std::vector<std::size_t>* InputSystem::bindingsOf(std::string_view name) const {
  auto it = axisIndex_.find(std::string(name));
  return it == axisIndex_.end() ? nullptr : &it->second;
}

bool InputSystem::hasAxis(std::string_view name) const { return bindingsOf(name) != nullptr; }

bool InputSystem::bindingKeyHeld(const AxisBinding& b, bool positive) const {
  Key k1 = positive ? b.positive : b.negative;
  Key k2 = positive ? b.altPositive : b.altNegative;
  GamepadButton pb = positive ? b.positiveButton : b.negativeButton;
  if (k1 != Key::None && key(k1)) return true;
  if (k2 != Key::None && key(k2)) return true;
  if (pb != GamepadButton::None) {
    // A binding tied to one pad looks at that pad alone; a negative number means any pad will do.
    if (b.gamepad >= 0) return gamepadButton(b.gamepad, pb);
    for (int i = 0; i < gamepadCount(); ++i)
      if (gamepadButton(i, pb)) return true;
  }
  return false;
}

float InputSystem::stickValue(const AxisBinding& b) const {
  auto cut = [&](float v) {
    float a = std::fabs(v);
    if (a <= b.dead) return 0.0f;
    // With `dead` 0.2, a tilt of -0.6 gives (0.6 - 0.2) / 0.8 = 0.5 and reads -0.5. The test on
    // `dead` avoids dividing by zero when it is 1.
    float scaled = b.dead < 1 ? (a - b.dead) / (1 - b.dead) : 0.0f;
    return std::copysign(std::min(scaled, 1.0f), v);
  };
  if (b.gamepad >= 0) return cut(gamepadAxis(b.gamepad, b.stick));
  float best = 0;
  for (int i = 0; i < gamepadCount(); ++i) {
    float v = cut(gamepadAxis(i, b.stick));
    // The strict comparison keeps the lower pad number on a tie.
    if (std::fabs(v) > std::fabs(best)) best = v;
  }
  return best;
}

float InputSystem::bindingRaw(const AxisBinding& b) const {
  float v = 0;
  switch (b.kind) {
    case AxisBinding::Kind::Keys:
      v = (bindingKeyHeld(b, true) ? 1.0f : 0.0f) - (bindingKeyHeld(b, false) ? 1.0f : 0.0f);
      break;
    case AxisBinding::Kind::MouseMovement:
      v = (b.mouseAxis == AxisBinding::MouseAxis::X   ? mouseDelta_.x
           : b.mouseAxis == AxisBinding::MouseAxis::Y ? mouseDelta_.y
                                                      : wheel_) *
          b.sensitivity;
      break;
    case AxisBinding::Kind::GamepadStick:
      v = stickValue(b) * b.sensitivity;
      break;
  }
  return b.invert ? -v : v;
}

void InputSystem::updateAxes(float dt) {
  for (std::size_t i = 0; i < bindings_.size(); ++i) {
    const AxisBinding& b = bindings_[i];
    float& v = smoothed_[i];
    if (b.kind != AxisBinding::Kind::Keys) {
      v = bindingRaw(b);
      continue;
    }
    float target = bindingRaw(b);
    if (target != 0) {
      // With sensitivity 3 and dt 0.1, a value of 0.6 with the opposite key pressed becomes 0 and
      // then -0.3 in this step; without `snap` it would only fall to 0.3.
      if (b.snap && v != 0 && (v > 0) != (target > 0)) v = 0;
      v += target * b.sensitivity * dt;
      v = std::clamp(v, -1.0f, 1.0f);
      if ((target > 0 && v > target) || (target < 0 && v < target)) v = target;
    } else if (v != 0) {
      float step = b.gravity * dt;
      // Stops exactly at 0 when the remainder is within one step: 0.04 with a step of 0.05 gives
      // 0, not -0.01 and a swing around zero.
      v = std::fabs(v) <= step ? 0.0f : v - std::copysign(step, v);
    }
  }
}

float InputSystem::axis(std::string_view name) const {
  const auto* list = bindingsOf(name);
  if (!list) {
    // `insert` reports true only for a new name, so an unknown axis polled every frame is logged
    // once.
    if (warnedAxes_.insert(std::string(name)).second)
      logLine("Input axis '" + std::string(name) + "' is not set up; it reads 0");
    return 0;
  }
  float best = 0;
  for (std::size_t i : *list) {
    float v = smoothed_[i];
    // Only the returned value is cut; `smoothed_` keeps the small amount, so a slow start can
    // still build up past `dead`.
    if (std::fabs(v) < bindings_[i].dead) v = 0;
    if (std::fabs(v) > std::fabs(best)) best = v;
  }
  return best;
}

float InputSystem::axisRaw(std::string_view name) const {
  const auto* list = bindingsOf(name);
  if (!list) return axis(name);  // logs once
  float best = 0;
  for (std::size_t i : *list) {
    // Computed from the current state instead of `smoothed_`, so a key axis jumps straight to -1,
    // 0 or 1.
    float v = bindingRaw(bindings_[i]);
    if (std::fabs(v) > std::fabs(best)) best = v;
  }
  return best;
}

float InputSystem::virtualAxis(std::string_view name) const {
  // A held virtual control overrides the bindings completely, even if its value is the smaller
  // one.
  if (virtual_.held(name)) return virtual_.value(name);
  // Checked before calling `axis`, so a name that exists only as a virtual control does not log a
  // warning when released.
  if (!hasAxis(name)) return 0;
  return axis(name);
}

// ---------------------------------------------------------------- scripted input

void InputSystem::pressKey(Key k) { push({.type = Raw::Type::KeyDown, .key = k}); }
void InputSystem::releaseKey(Key k) { push({.type = Raw::Type::KeyUp, .key = k}); }
void InputSystem::typeText(std::string text) { push({.type = Raw::Type::Text, .text = std::move(text)}); }
void InputSystem::moveMouse(Vec2 p) { push({.type = Raw::Type::MouseMove, .pos = p}); }

// A press or release without a move happens where the mouse is (as queued so far).
void InputSystem::pressMouse(int button) {
  // The last queued mouse event gives the position. After `moveMouse` to (50, 20) in the same
  // frame, `mousePos_` is still the old place, and a press there would drag the mouse back.
  Vec2 at = mousePos_;
  for (const Raw& r : queue_)
    if (r.type == Raw::Type::MouseMove || r.type == Raw::Type::MouseDown || r.type == Raw::Type::MouseUp) at = r.pos;
  push({.type = Raw::Type::MouseDown, .index = button, .pos = at});
}

void InputSystem::releaseMouse(int button) {
  Vec2 at = mousePos_;
  for (const Raw& r : queue_)
    if (r.type == Raw::Type::MouseMove || r.type == Raw::Type::MouseDown || r.type == Raw::Type::MouseUp) at = r.pos;
  push({.type = Raw::Type::MouseUp, .index = button, .pos = at});
}

void InputSystem::scrollWheel(float steps) { push({.type = Raw::Type::Wheel, .value = steps}); }

void InputSystem::touchDown(int id, Vec2 p) {
  // The Script source keeps these ids apart from equal ids of other sources.
  push({.type = Raw::Type::TouchDown, .source = Source::Script, .id = id, .pos = p});
}
void InputSystem::touchMove(int id, Vec2 p) {
  push({.type = Raw::Type::TouchMove, .source = Source::Script, .id = id, .pos = p});
}
void InputSystem::touchUp(int id) { push({.type = Raw::Type::TouchUp, .source = Source::Script, .id = id}); }

void InputSystem::setGamepadAxis(int pad, GamepadAxis a, float value) {
  push({.type = Raw::Type::PadAxis, .index = pad, .index2 = static_cast<int>(a), .value = std::clamp(value, -1.0f, 1.0f)});
}
void InputSystem::pressGamepadButton(int pad, GamepadButton b) {
  push({.type = Raw::Type::PadDown, .index = pad, .index2 = static_cast<int>(b)});
}
void InputSystem::releaseGamepadButton(int pad, GamepadButton b) {
  push({.type = Raw::Type::PadUp, .index = pad, .index2 = static_cast<int>(b)});
}

void InputSystem::atFrame(std::uint64_t frame, std::function<void(InputSystem&)> action) {
  // An empty function is dropped here, because calling it in `step` would throw
  // `std::bad_function_call`.
  if (action) scheduled_.emplace_back(frame, std::move(action));
}

// ---------------------------------------------------------------- script access

InputSystem& inputSystem() {
  Engine* e = Engine::currentOrNull();
  // No current engine and an engine without this system both end in the exception below, so
  // callers always get a valid reference.
  InputSystem* in = e ? e->system<InputSystem>() : nullptr;
  if (!in) throw std::logic_error("the engine has no InputSystem (add one with engine.addSystem<eng::InputSystem>())");
  return *in;
}

float virtualAxis(std::string_view name) { return inputSystem().virtualAxis(name); }

}  // namespace eng

#pragma once
// The input system: keys, mouse, touches, gamepads and the named axes, rolled
// once per frame in the engine's input hook (the first thing of a frame).
//
// Events reach it two ways, both applied in arrival order at the next roll:
//   - handleEvent(SDL_Event): the program hands it every event the window polls;
//   - the scripted calls (pressKey, moveMouse, touchDown, setGamepadAxis, ...),
//     for headless runs and tests; atFrame schedules them for a given frame.
//
// Coordinates: screen pixels, origin at the bottom-left corner, y up (mouse,
// touches, sticks, the UI's screen rectangles). The window's size comes from
// setScreenSize and from the window's resize events.
//
// Same-frame press and release: a key or mouse button pressed and released
// before one roll reads down and up in that frame and not held; a touch that
// begins and ends before one roll shows Began in that frame and Ended in the
// next, so every touch is seen to begin.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/AxisSettings.h"
#include "engine/input/Keys.h"
#include "engine/input/Touch.h"
#include "engine/input/VirtualInput.h"
#include "engine/math/Vec.h"

union SDL_Event;
struct _SDL_GameController;

namespace eng {

class InputSystem : public EngineSystem {
 public:
  InputSystem();
  ~InputSystem() override;
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  // Engine hook: rolls the state with the frame's unscaled time, then drives
  // the enabled on-screen sticks of the running engine.
  void input() override;
  // The roll itself, for use without an engine (`frame` decides which
  // atFrame actions are due).
  void step(float unscaledDelta, std::uint64_t frame);

  // ---- events from the window (SDL2)
  void handleEvent(const SDL_Event& e);
  // Starts SDL's game-controller subsystem (stopped again with this system),
  // so that connected pads are reported; false, with a log line, when SDL
  // refuses. Headless runs leave it off and script their gamepads.
  bool enableGamepads();

  // ---- keys
  bool key(Key k) const { return flags(keys_, k).held; }
  bool keyDown(Key k) const { return flags(keys_, k).down; }
  bool keyUp(Key k) const { return flags(keys_, k).up; }
  bool anyKey() const;
  bool anyKeyDown() const;
  // Text typed this frame (UTF-8).
  const std::string& inputString() const { return text_; }

  // ---- mouse (buttons: 0 left, 1 right, 2 middle)
  Vec2 mousePosition() const { return mousePos_; }
  Vec2 mouseDelta() const { return mouseDelta_; }
  float mouseWheel() const { return wheel_; }
  bool mouseButton(int b) const { return mouseFlags(b).held; }
  bool mouseButtonDown(int b) const { return mouseFlags(b).down; }
  bool mouseButtonUp(int b) const { return mouseFlags(b).up; }

  // ---- touches: the fingers, plus the mouse's left button as a touch while
  // mouse-as-touch is on (the default, so touch scripts work on a desktop).
  const std::vector<Touch>& touches() const { return touchView_; }
  int touchCount() const { return static_cast<int>(touchView_.size()); }
  bool mouseAsTouch() const { return mouseAsTouch_; }
  void setMouseAsTouch(bool on);
  // The mouse's left button and every real finger, as the UI and the sticks
  // read them (the mouse is never counted twice).
  const std::vector<Pointer>& pointers() const { return pointers_; }
  const Pointer* pointer(int id) const;
  // "The pointer" of a script that does not care which: the first of the
  // pointers (mouse first) that is down, held or released this frame; the
  // mouse when none is.
  const Pointer& primaryPointer() const;

  // ---- gamepads, by slot (0 = the first connected)
  int gamepadCount() const { return static_cast<int>(gamepads_.size()); }
  bool gamepadConnected(int pad) const;
  float gamepadAxis(int pad, GamepadAxis a) const;
  bool gamepadButton(int pad, GamepadButton b) const { return padFlags(pad, b).held; }
  bool gamepadButtonDown(int pad, GamepadButton b) const { return padFlags(pad, b).down; }
  bool gamepadButtonUp(int pad, GamepadButton b) const { return padFlags(pad, b).up; }
  // On any connected gamepad.
  bool anyGamepadButtonDown(GamepadButton b) const;

  // ---- named axes (see AxisSettings.h for the smoothing rules)
  float axis(std::string_view name) const;
  float axisRaw(std::string_view name) const;
  bool hasAxis(std::string_view name) const;
  const std::vector<AxisBinding>& axisBindings() const { return bindings_; }
  void setAxisBindings(std::vector<AxisBinding> bindings);
  void addAxisBinding(AxisBinding b);

  // ---- the virtual-axis manager (see VirtualInput.h for the rule)
  VirtualInput& virtualInput() { return virtual_; }
  const VirtualInput& virtualInput() const { return virtual_; }
  // The held virtual axis of that name, else the physical axis (0 if neither exists).
  float virtualAxis(std::string_view name) const;

  // ---- screen
  Vec2 screenSize() const { return screen_; }
  void setScreenSize(Vec2 size);

  // ---- scripted input: queued, applied at the next roll in call order
  void pressKey(Key k);
  void releaseKey(Key k);
  void typeText(std::string text);
  void moveMouse(Vec2 position);
  void pressMouse(int button = 0);
  void releaseMouse(int button = 0);
  void scrollWheel(float steps);
  // Scripted fingers are named by `id` (any number); the finger id they get
  // is the smallest free one, as for real fingers.
  void touchDown(int id, Vec2 position);
  void touchMove(int id, Vec2 position);
  void touchUp(int id);
  // Connects a scripted gamepad in that slot if none is there.
  void setGamepadAxis(int pad, GamepadAxis a, float value);
  void pressGamepadButton(int pad, GamepadButton b);
  void releaseGamepadButton(int pad, GamepadButton b);
  // Runs `action` at the start of frame `frame` (Time::frameCount), before
  // that frame's events are applied; an action for a past frame runs at the next roll.
  void atFrame(std::uint64_t frame, std::function<void(InputSystem&)> action);

 private:
  struct Flags {
    bool held = false, down = false, up = false;
  };
  enum class Source { Sdl, Script, Mouse };
  struct TouchSlot {
    Touch touch;
    Source source = Source::Script;
    std::int64_t sourceId = 0;
    bool endPending = false;  // released in the frame it began
  };
  struct GamepadCloser {
    void operator()(_SDL_GameController* c) const;
  };
  struct Gamepad {
    bool connected = false;
    int instanceId = -1;  // SDL joystick instance id; -1 for a scripted pad
    std::unique_ptr<_SDL_GameController, GamepadCloser> handle;
    std::array<float, kGamepadAxisCount> axes{};
    std::array<Flags, kGamepadButtonCount> buttons{};
  };
  struct Raw {
    enum class Type {
      KeyDown, KeyUp, Text, MouseMove, MouseDown, MouseUp, Wheel,
      TouchDown, TouchMove, TouchUp, PadAxis, PadDown, PadUp, FocusLost
    };
    Type type = Type::KeyDown;
    Key key = Key::None;
    int index = 0;  // mouse button, gamepad slot, gamepad axis/button
    int index2 = 0;
    Source source = Source::Script;
    std::int64_t id = 0;
    Vec2 pos{}, rel{};
    bool hasRel = false;
    float value = 0;
    std::string text{};
  };

  static const Flags& flags(const std::array<Flags, kKeyCount>& a, Key k) { return a[static_cast<std::size_t>(k)]; }
  const Flags& mouseFlags(int b) const;
  const Flags& padFlags(int pad, GamepadButton b) const;
  void push(Raw r) { queue_.push_back(std::move(r)); }
  void roll();
  void apply(const Raw& r);
  void applyMouseMove(Vec2 pos, Vec2 rel);
  void applyFocusLost();
  void touchBegin(Source s, std::int64_t id, Vec2 pos, bool fromMouse);
  void touchMoveTo(Source s, std::int64_t id, Vec2 pos);
  void touchEnd(Source s, std::int64_t id);
  TouchSlot* findTouch(Source s, std::int64_t id);
  int freeFingerId() const;
  Gamepad& padSlot(int pad);
  int padSlotOfInstance(int instanceId) const;
  void updateAxes(float dt);
  float bindingRaw(const AxisBinding& b) const;
  float stickValue(const AxisBinding& b) const;
  bool bindingKeyHeld(const AxisBinding& b, bool positive) const;
  const std::vector<std::size_t>* bindingsOf(std::string_view name) const;
  void rebuildAxisIndex();
  void buildViews();
  void openController(int deviceIndex);
  void closeController(int instanceId);

  std::array<Flags, kKeyCount> keys_{};
  std::array<Flags, kMouseButtonCount> mouseButtons_{};
  Flags noFlags_{};
  Vec2 mousePos_, mouseDelta_;
  float wheel_ = 0;
  std::string text_;
  bool mouseAsTouch_ = true;
  std::vector<TouchSlot> touches_;
  std::vector<Touch> touchView_;
  std::vector<Pointer> pointers_;
  std::vector<Gamepad> gamepads_;
  std::vector<Raw> queue_;
  std::vector<std::pair<std::uint64_t, std::function<void(InputSystem&)>>> scheduled_;

  std::vector<AxisBinding> bindings_;
  std::vector<float> smoothed_;  // one value per binding
  std::unordered_map<std::string, std::vector<std::size_t>> axisIndex_;
  mutable std::set<std::string, std::less<>> warnedAxes_;

  VirtualInput virtual_;
  Vec2 screen_{1280, 720};
  bool ownsGamepadSubsystem_ = false;
};

// The running engine's input system; throws std::logic_error when it has none.
InputSystem& inputSystem();
// Shorthand for inputSystem().virtualAxis(name).
float virtualAxis(std::string_view name);

}  // namespace eng

// The SDL2 side of the input system: translating the window's events and
// owning the opened game controllers. The program must initialise SDL with
// SDL_INIT_GAMECONTROLLER for gamepads to be reported.
#include <SDL2/SDL.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"

namespace eng {
namespace {

// The three range tests need A to Z, Alpha0 to Alpha9 and F1 to F12 to be consecutive in Key, as
// they are in SDL: SDLK_c is 2 past SDLK_a and gives Key::A + 2. Keycodes follow the keyboard
// layout, not the physical position. Unlisted keys become Key::None.
Key keyFromSdl(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN: return Key::Return;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_TAB: return Key::Tab;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_INSERT: return Key::Insert;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_PAGEUP: return Key::PageUp;
    case SDLK_PAGEDOWN: return Key::PageDown;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_RSHIFT: return Key::RightShift;
    case SDLK_LCTRL: return Key::LeftCtrl;
    case SDLK_RCTRL: return Key::RightCtrl;
    case SDLK_LALT: return Key::LeftAlt;
    case SDLK_RALT: return Key::RightAlt;
    case SDLK_KP_ENTER: return Key::KeypadEnter;
    case SDLK_KP_PLUS: return Key::KeypadPlus;
    case SDLK_KP_MINUS: return Key::KeypadMinus;
    case SDLK_MINUS: return Key::Minus;
    case SDLK_EQUALS: return Key::Equals;
    case SDLK_COMMA: return Key::Comma;
    case SDLK_PERIOD: return Key::Period;
    case SDLK_SLASH: return Key::Slash;
    default: return Key::None;
  }
}

// SDL counts left, middle, right as 1, 2, 3; here right is 1 and middle is 2, so the numbers can't
// just be shifted. The -1 for other buttons makes handleEvent drop the event.
int mouseButtonFromSdl(Uint8 b) {
  switch (b) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    case SDL_BUTTON_X1: return 3;
    case SDL_BUTTON_X2: return 4;
    default: return -1;
  }
}

// Dividing by 32767 lets full positive tilt reach exactly 1, but -32768 then gives slightly less
// than -1, which the clamp cuts off. Triggers rest at 0 and have no negative side.
float stickFromSdl(Sint16 v, bool trigger) {
  float f = static_cast<float>(v) / 32767.0f;
  return std::clamp(f, trigger ? 0.0f : -1.0f, 1.0f);
}

}  // namespace

// The subsystem is given back only if enableGamepads() started it; otherwise it belongs to the
// program.
InputSystem::~InputSystem() {
  gamepads_.clear();  // close the controllers while the subsystem still runs
  if (ownsGamepadSubsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// SDL counts subsystem starts, so a repeated call must not start it again: the destructor gives
// back just one. A failure is logged and leaves the flag unset, so a later call tries again.
bool InputSystem::enableGamepads() {
  if (ownsGamepadSubsystem_) return true;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    logLine(std::string("Gamepads are off: ") + SDL_GetError());
    return false;
  }
  ownsGamepadSubsystem_ = true;
  return true;
}

void InputSystem::GamepadCloser::operator()(_SDL_GameController* c) const {
  // After SDL has shut the subsystem down the handle is already gone.
  if (c && SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_GameControllerClose(c);
}

// Turns one SDL event into a Raw entry and pushes it. Window size and controller arrivals or
// removals are applied at once instead, so pointer positions later in the event stream use the new
// size. With a height of 720, a window y of 100 becomes 620.
void InputSystem::handleEvent(const SDL_Event& e) {
  // Window coordinates have y down from the top; ours have y up from the bottom.
  auto toScreen = [this](float x, float y) { return Vec2{x, screen_.y - y}; };
  switch (e.type) {
    case SDL_KEYDOWN:
      // A held key makes SDL send further key-down events with repeat set; only the first one is a
      // press.
      if (e.key.repeat == 0) push({.type = Raw::Type::KeyDown, .key = keyFromSdl(e.key.keysym.sym)});
      break;
    case SDL_KEYUP:
      push({.type = Raw::Type::KeyUp, .key = keyFromSdl(e.key.keysym.sym)});
      break;
    case SDL_TEXTINPUT:
      push({.type = Raw::Type::Text, .text = e.text.text});
      break;
    // Mouse events that SDL makes up from touches are left out: the fingers
    // arrive as touches themselves.
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      // The relative y is a difference, so it is only negated and needs no screen height.
      push({.type = Raw::Type::MouseMove,
            .pos = toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)),
            .rel = {static_cast<float>(e.motion.xrel), -static_cast<float>(e.motion.yrel)},
            .hasRel = true});
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      int b = mouseButtonFromSdl(e.button.button);
      if (b < 0) break;
      push({.type = e.type == SDL_MOUSEBUTTONDOWN ? Raw::Type::MouseDown : Raw::Type::MouseUp,
            .index = b,
            .pos = toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y))});
      break;
    }
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      float steps = static_cast<float>(e.wheel.y);
      // With flipped (natural) scrolling SDL reports the opposite sign; negating it gives both
      // settings the same direction.
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
      push({.type = Raw::Type::Wheel, .value = steps});
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger positions are fractions of the window with y down, not pixels: (0.25, 0.25) in an
      // 800 by 600 window becomes (200, 450).
      Raw r{.type = e.type == SDL_FINGERDOWN   ? Raw::Type::TouchDown
                    : e.type == SDL_FINGERUP ? Raw::Type::TouchUp
                                             : Raw::Type::TouchMove,
            .source = Source::Sdl,
            .id = static_cast<std::int64_t>(e.tfinger.fingerId),
            .pos = {e.tfinger.x * screen_.x, (1.0f - e.tfinger.y) * screen_.y}};
      push(std::move(r));
      break;
    }
    case SDL_WINDOWEVENT:
      // SDL sends SIZE_CHANGED before RESIZED when the user resizes the window, so setScreenSize
      // can run twice with the same size.
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
        setScreenSize({static_cast<float>(e.window.data1), static_cast<float>(e.window.data2)});
      else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
        push({.type = Raw::Type::FocusLost});
      break;
    case SDL_CONTROLLERDEVICEADDED:
      // For an added device, which is a device index; in the removal, axis and button events it is
      // an instance id. The two are not interchangeable.
      openController(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      closeController(e.cdevice.which);
      break;
    case SDL_CONTROLLERAXISMOTION: {
      int slot = padSlotOfInstance(e.caxis.which);
      // The slot is -1 for controllers that were not opened here. Axis numbers past the known
      // count are dropped, since index2 carries SDL's number unchanged.
      if (slot < 0 || e.caxis.axis >= kGamepadAxisCount) break;
      bool trigger = e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
      push({.type = Raw::Type::PadAxis, .index = slot, .index2 = e.caxis.axis, .source = Source::Sdl, .value = stickFromSdl(e.caxis.value, trigger)});
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      int slot = padSlotOfInstance(e.cbutton.which);
      if (slot < 0 || e.cbutton.button >= kGamepadButtonCount) break;
      push({.type = e.type == SDL_CONTROLLERBUTTONDOWN ? Raw::Type::PadDown : Raw::Type::PadUp,
            .index = slot,
            .index2 = e.cbutton.button,
            .source = Source::Sdl});
      break;
    }
    default:
      break;
  }
}

// Slots of removed pads are skipped, because 0 is a valid instance id and an unused slot must not
// match by accident.
int InputSystem::padSlotOfInstance(int instanceId) const {
  for (std::size_t i = 0; i < gamepads_.size(); ++i)
    if (gamepads_[i].connected && gamepads_[i].instanceId == instanceId) return static_cast<int>(i);
  return -1;
}

// A new controller takes the first free slot, so a reconnected pad gets its old number back.
void InputSystem::openController(int deviceIndex) {
  // Joysticks for which SDL has no controller mapping are ignored.
  if (!SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
  if (!c) return;
  int instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
  if (padSlotOfInstance(instance) >= 0) {  // already open (SDL reports pads present at start-up too)
    // Opening a controller twice raises SDL's reference count; this close undoes only the second
    // opening, and the slot's own handle stays valid.
    SDL_GameControllerClose(c);
    return;
  }
  auto it = std::find_if(gamepads_.begin(), gamepads_.end(), [](const Gamepad& g) { return !g.connected; });
  // Adding a slot may move the whole vector, so the iterator is taken again from emplace.
  if (it == gamepads_.end()) it = gamepads_.emplace(gamepads_.end());
  *it = Gamepad{};
  it->connected = true;
  it->instanceId = instance;
  it->handle.reset(c);
}

void InputSystem::closeController(int instanceId) {
  int slot = padSlotOfInstance(instanceId);
  if (slot < 0) return;
  // The slot is reset, not erased: erasing would renumber the pads after it. Replacing the old
  // value also releases its controller handle.
  gamepads_[static_cast<std::size_t>(slot)] = Gamepad{};
}

}  // namespace eng

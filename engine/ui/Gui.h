#pragma once
// Immediate-mode controls for the GUI pass (Behaviour::onGUI): call them
// every frame with a screen rectangle in pixels, origin at the TOP-left
// corner, y down. A button returns true in the pass in which it is clicked:
// a pointer (mouse or finger) that went down inside it is released inside it.
// Labels show rich text (RichText.h) in white, wrapped to the rectangle.
//
// The controls run on the input system's pointers and keys, so they work
// and are testable headless; they are drawn only while a Dear ImGui frame is
// open. They need the running engine's UiSystem (without one a button never
// fires and nothing is drawn).
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/input/Rect.h"
#include "engine/math/Vec.h"
#include "engine/ui/Text.h"

namespace eng {

class InputSystem;

struct GuiStyle {
  Color text{1, 1, 1, 1};
  Color button{0.25f, 0.25f, 0.28f, 0.9f};
  Color buttonHover{0.35f, 0.35f, 0.4f, 0.95f};
  Color buttonActive{0.18f, 0.18f, 0.2f, 1};
  Color box{0.1f, 0.1f, 0.12f, 0.75f};
  Color field{0.05f, 0.05f, 0.06f, 0.9f};
  Color fieldFocused{0.1f, 0.1f, 0.16f, 1};
  float fontSize = 13;
  float rounding = 3;
};

// The state of the immediate-mode controls across frames (kept by UiSystem).
class ImmediateGui {
 public:
  GuiStyle style;

  // Called by UiSystem around the GUI pass. `draw`: an ImGui frame is open.
  void beginFrame(const InputSystem* input, bool draw);
  void endFrame();

  bool button(const Rect& r, std::string_view text);
  void label(const Rect& r, std::string_view text);
  // A label placed in `r` by `anchor` (a caption centred in its plate, say).
  void label(const Rect& r, std::string_view text, TextAnchor anchor);
  void box(const Rect& r, std::string_view text);
  // A one-line text field: click it to type, Return or Escape or a click
  // elsewhere to leave it. Returns true in a pass that changed `text`.
  bool textField(const Rect& r, std::string& text, std::size_t maxLength = 0);
  bool hasKeyboardFocus() const { return focus_ != 0; }
  // True when `screenPoint` (pixels, origin bottom-left) lies on a button or
  // text field of the last pass: a press there is that control's. Scripts
  // that read the pointer themselves ask it before the pass of their frame.
  bool controlAt(Vec2 screenPoint) const;

 private:
  std::uint64_t idOf(const Rect& r, std::string_view salt);
  Vec2 toGui(Vec2 screen) const { return {screen.x, screenH_ - screen.y}; }
  // A pointer that went down inside `r` and was not yet taken by an earlier control.
  int pressIn(const Rect& r);

  const InputSystem* input_ = nullptr;
  bool draw_ = false;
  float screenH_ = 0;
  std::unordered_map<int, std::uint64_t> hot_;  // pointer id -> control it went down on
  std::unordered_map<int, bool> taken_;         // pointers whose press a control took this pass
  std::unordered_map<std::uint64_t, int> seen_;  // ids used this pass (for repeated identical controls)
  std::uint64_t focus_ = 0;                      // text field with the keyboard
  std::vector<Rect> controls_, lastControls_;    // this pass's and the last pass's pressable controls
};

namespace gui {
bool button(const Rect& r, std::string_view text);
void label(const Rect& r, std::string_view text);
void label(const Rect& r, std::string_view text, TextAnchor anchor);
void box(const Rect& r, std::string_view text = {});
bool textField(const Rect& r, std::string& text, std::size_t maxLength = 0);
}  // namespace gui

}  // namespace eng

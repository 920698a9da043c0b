#pragma once
// Takes part in the frame for the UI: draws the canvases and the on-screen
// sticks with Dear ImGui, runs the immediate-mode controls of the GUI pass,
// and keeps each stick's area on its UI rectangle.
//
// The render system opens the ImGui frame in its beginGui and renders it in
// its endGui. The canvases are drawn in whichever of this system's beginGui
// or endGui finds the frame open, so the order in which the two systems are
// added does not matter. The screen size is the input system's; while an
// ImGui frame is open it follows ImGui's display size.
//
// UI events (pointer presses, clicks, navigation) are the EventSystem
// behaviour's work, in its update.
#include "engine/core/Engine.h"
#include "engine/ui/Gui.h"

namespace eng {

class InputSystem;

class UiSystem : public EngineSystem {
 public:
  void beginGui() override;
  void endGui() override;

  ImmediateGui& gui() { return gui_; }
  // The running engine's UI system, or nullptr.
  static UiSystem* current();

 private:
  void drawCanvases(Engine& e, InputSystem* in);
  void updateStickAreas(Engine& e, InputSystem* in);

  ImmediateGui gui_;
  bool drawn_ = false;
};

}  // namespace eng

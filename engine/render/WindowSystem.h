#pragma once
// Takes part in the frame for the window: polls its events at the start of
// every frame, in the input phase, before any system or script reads input.
#include "engine/core/Engine.h"

namespace eng {

class Window;

class WindowSystem : public EngineSystem {
 public:
  explicit WindowSystem(Window& window) : window_(window) {}
  void input() override;
  Window& window() const { return window_; }

 private:
  Window& window_;
};

}  // namespace eng

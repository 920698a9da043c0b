#pragma once
// The Dear ImGui context of the game. Windowed, it draws through the SDL2 and
// OpenGL3 backends and takes the window's events; headless, it has a fixed
// display size, builds its fonts and draws nothing, so immediate-mode GUI code
// runs (and is tested) without a window. Between beginFrame and endFrame any
// ImGui call is valid.
struct ImGuiContext;

namespace eng {

class Window;

class GuiContext {
 public:
  // Headless, with this display size in pixels.
  GuiContext(int width, int height);
  // Windowed; the window must outlive the context.
  explicit GuiContext(Window& window);
  ~GuiContext();
  GuiContext(const GuiContext&) = delete;
  GuiContext& operator=(const GuiContext&) = delete;

  bool headless() const { return window_ == nullptr; }
  bool inFrame() const { return inFrame_; }
  // Starts a frame of dt seconds (a non-positive dt counts as 1/60 s).
  void beginFrame(float dt);
  // Ends the frame and, windowed, draws it into the current framebuffer.
  void endFrame();
  // Headless display size.
  void setDisplaySize(int width, int height);
  ImGuiContext* context() const { return context_; }

 private:
  void makeCurrent() const;
  Window* window_ = nullptr;
  ImGuiContext* context_ = nullptr;
  int listener_ = 0;
  int width_ = 0, height_ = 0;
  bool inFrame_ = false;
};

}  // namespace eng

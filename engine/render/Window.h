#pragma once
// The game window: SDL2 with an OpenGL 3.3 core context, made current when the
// window opens. pollEvents handles what the window itself owns (quit, F11 for
// full screen) and then hands every event, in order, to the listeners
// (the input system, the immediate GUI). The window must outlive everything
// that holds GL objects of its context, such as the RenderSystem.
#include <functional>
#include <stdexcept>
#include <string>

#include "engine/core/Event.h"

union SDL_Event;
struct SDL_Window;

namespace eng {

struct WindowError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct WindowOptions {
  std::string title = "Dungeon";
  int width = 1280;
  int height = 720;
  bool fullscreen = false;  // desktop-sized full screen
  bool vsync = true;
  bool resizable = true;
  bool hidden = false;
  int msaaSamples = 0;  // multisampling of the window's framebuffer; 0 for none
};

class Window {
 public:
  // Throws WindowError (with SDL's message) when no window or context can be made.
  explicit Window(const WindowOptions& options = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  void pollEvents();
  // Listeners get every event after the window has handled it; the id is for removal.
  int addEventListener(std::function<void(const SDL_Event&)> listener);
  void removeEventListener(int id);

  // True once the user closed the window (or requestQuit was called).
  bool quitRequested() const { return quit_; }
  void requestQuit() { quit_ = true; }

  void swapBuffers();

  // False when the driver refused the swap interval (the old one stays).
  bool setVsync(bool on);
  bool vsync() const { return vsync_; }
  void setFullscreen(bool on);
  void toggleFullscreen() { setFullscreen(!fullscreen_); }
  bool fullscreen() const { return fullscreen_; }

  void setTitle(const std::string& title);
  void setSize(int width, int height);
  // Size in screen units, and of the framebuffer in pixels (larger on high-DPI screens).
  int width() const;
  int height() const;
  int drawableWidth() const;
  int drawableHeight() const;

  SDL_Window* sdlWindow() const { return window_; }
  void* glContext() const { return context_; }

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  Event<const SDL_Event&> events_;
  bool quit_ = false;
  bool vsync_ = false;
  bool fullscreen_ = false;
};

}  // namespace eng

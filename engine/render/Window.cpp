/*
 * Wraps one SDL window and its OpenGL context. The constructor acquires the video subsystem,
 * window and context in that order, and the destructor releases them in reverse. Each frame
 * pollEvents() drains SDL's queue, acting on quit and F11 before passing the event to the
 * listeners, and swapBuffers() shows what was drawn. The state flags change only when SDL accepts
 * a request.
 */
#include "engine/render/Window.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace eng {
namespace {
std::string sdlError(const char* what) { return std::string(what) + ": " + SDL_GetError(); }
}  // namespace

Window::Window(const WindowOptions& o) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw WindowError(sdlError("cannot start the video system"));
  // SDL reads these attributes when it creates the window and context, so they must be set before
  // both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, o.msaaSamples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, o.msaaSamples > 0 ? o.msaaSamples : 0);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
  if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(1, o.width),
                             std::max(1, o.height), flags);
  if (!window_) {
    // The message is copied before cleaning up, as later SDL calls may replace it. The cleanup is
    // done by hand because a constructor that throws never reaches its destructor.
    std::string msg = sdlError("cannot open a window");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw WindowError(msg);
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    std::string msg = sdlError("cannot create an OpenGL 3.3 core context");
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw WindowError(msg);
  }
  SDL_GL_MakeCurrent(window_, context_);
  fullscreen_ = o.fullscreen;
  // The swap interval belongs to the current context, so this has to follow SDL_GL_MakeCurrent.
  setVsync(o.vsync);
}

Window::~Window() {
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  // The last SDL user shuts SDL down whole, which also closes its D-Bus connection.
  if (SDL_WasInit(0) == 0) SDL_Quit();
}

void Window::pollEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        quit_ = true;
        break;
      case SDL_WINDOWEVENT:
        // SDL_QUIT normally comes only when the last window closes, so closing this one is also
        // caught by itself; the ID check ignores other windows.
        if (e.window.event == SDL_WINDOWEVENT_CLOSE && e.window.windowID == SDL_GetWindowID(window_)) quit_ = true;
        break;
      case SDL_KEYDOWN:
        // Key repeats are skipped, or holding F11 would flip the mode back and forth.
        if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) toggleFullscreen();
        break;
      default:
        break;
    }
    events_.invoke(e);
  }
}

int Window::addEventListener(std::function<void(const SDL_Event&)> listener) {
  return events_.addListener(std::move(listener));
}

void Window::removeEventListener(int id) { events_.removeListener(id); }

void Window::swapBuffers() { SDL_GL_SwapWindow(window_); }

bool Window::setVsync(bool on) {
  // On refusal vsync_ keeps its old value, so vsync() tells what is in force rather than what was
  // asked for.
  if (SDL_GL_SetSwapInterval(on ? 1 : 0) != 0) {
    logLine(sdlError(on ? "vsync could not be turned on" : "vsync could not be turned off"));
    return false;
  }
  vsync_ = on;
  return true;
}

void Window::setFullscreen(bool on) {
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    logLine(sdlError("full screen could not be changed"));
    return;
  }
  fullscreen_ = on;
}

void Window::setTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

void Window::setSize(int w, int h) { SDL_SetWindowSize(window_, std::max(1, w), std::max(1, h)); }

int Window::width() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return w;
}

int Window::height() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return h;
}

int Window::drawableWidth() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  // Never below 1, even if SDL reports 0: RenderSystem uses this as its target width and clamps
  // viewports against it.
  return std::max(1, w);
}

int Window::drawableHeight() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return std::max(1, h);
}

}  // namespace eng

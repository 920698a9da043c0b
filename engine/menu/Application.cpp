/*
 * Logs the request, then asks the window to close; where there is no window system, nothing more
 * happens.
 */
#include "engine/menu/Application.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Window.h"
#include "engine/render/WindowSystem.h"

namespace eng::menu {

void quitApplication(Engine& engine) {
  logLine("Quit requested");
  if (WindowSystem* ws = engine.system<WindowSystem>()) ws->window().requestQuit();
}

}  // namespace eng::menu

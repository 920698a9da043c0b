/*
 * Forwards the engine's input phase to the window's event polling.
 */
#include "engine/render/WindowSystem.h"

#include "engine/render/Window.h"

namespace eng {

void WindowSystem::input() { window_.pollEvents(); }

}  // namespace eng

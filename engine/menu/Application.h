#pragma once
// Ending the application from a menu: the game's window is asked to close
// (the program's loop then ends); without a window only the log says so.
namespace eng {
class Engine;
}

namespace eng::menu {

void quitApplication(Engine& engine);

}  // namespace eng::menu

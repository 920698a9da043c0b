#pragma once
// The main menu's animation controller: the entry state "Main" shows the
// main panel alone; one state per panel move (named as the move, e.g.
// "MainMenuToStartMenu") slides the old panel out and the new one in while
// their canvas groups fade, switching the old one off at the end so that
// nothing hidden can be clicked or focused. Forward moves slide to the
// left, moves back to the right. A second layer holds the level list's
// "LevelSelect_on" and "LevelSelect_off" on the list's items.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/math/Vec.h"

namespace content {

struct MenuPanel {
  std::string name;  // the panel object's path from the canvas
  eng::Vec2 home;    // where it stands while shown
};

struct PanelMove {
  std::string state;
  std::string from, to;
  bool forward = true;
  bool showsStage = false;  // the character stage comes on with the move
  bool hidesStage = false;  // and goes with the way back
};

inline constexpr float kPanelMoveSeconds = 0.35f;
inline constexpr float kPanelSlide = 1400;  // canvas units, beyond the screen's edge

// The fourteen moves between the menu's panels.
const std::vector<PanelMove>& mainMenuMoves();

// `stage`: path of the character stage from the canvas; `listItems`: the
// path of the level list's items.
std::shared_ptr<eng::AnimatorController> buildMainMenuController(const std::vector<MenuPanel>& panels,
                                                                 const std::string& stage,
                                                                 const std::string& listItems);

}  // namespace content

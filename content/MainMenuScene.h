#pragma once
// The main menu: one canvas with the main, start, level select, load slot,
// character, options, gameplay and graphics panels, moved by one animation
// controller (MainMenuMoves.h), in front of a small greybox hall where the
// chosen soldier stands while the character panel is open.
namespace eng {
class Engine;
}

namespace content {

struct LevelList;

void buildMainMenuScene(eng::Engine& engine, const LevelList& levels);

}  // namespace content

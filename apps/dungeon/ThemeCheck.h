#pragma once
// `dungeon check-theme`: loads a theme as the game would and reports.
#include <ostream>
#include <string>

#include "dressing/LevelTheme.h"

namespace dungeon {

// One line: the theme's nodes by kind, its custom tags and the templates it names.
std::string themeSummary(const LevelTheme& theme);

// Loads the theme (a name or a file, see content::loadGameTheme). Valid:
// prints "<theme>: valid: <summary>" and returns 0. Broken: prints each
// fault on a line of its own and returns 2.
int checkTheme(const std::string& nameOrPath, std::ostream& out);

}  // namespace dungeon

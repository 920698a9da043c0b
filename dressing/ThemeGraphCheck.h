#pragma once
// The rules between the nodes of a theme: every child is a position in nodes
// that holds a GONode, and following children never leads back to where it
// started. Internal to the theme loader.
#include <string>
#include <vector>

#include "dressing/LevelTheme.h"
#include "dressing/ThemeJson.h"

namespace theme_graph {

// readable[i] false: node i could not be read; it is passed over.
void checkThemeGraph(const LevelTheme& theme, const std::vector<bool>& readable, const std::string& file,
                     theme_json::FaultList& faults);

}  // namespace theme_graph

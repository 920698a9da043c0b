#include "apps/dungeon/ThemeCheck.h"

#include <set>
#include <variant>

#include "content/GameTheme.h"

namespace dungeon {

std::string themeSummary(const LevelTheme& theme) {
  std::size_t tagRoots = 0, customRoots = 0, objectNodes = 0, groupingNodes = 0;
  std::set<std::string> templates;
  for (const ThemeNode& node : theme.nodes) {
    if (std::holds_alternative<TTNode>(node)) ++tagRoots;
    if (std::holds_alternative<CTTNode>(node)) ++customRoots;
    if (const auto* go = std::get_if<GONode>(&node)) {
      ++(go->gameObjectTile ? objectNodes : groupingNodes);
      if (go->gameObjectTile && go->tilePrefab) templates.insert(*go->tilePrefab);
    }
  }
  const std::size_t customTags = theme.customTileTagFile ? theme.customTileTagFile->customTitleTags.size() : 0;
  return std::to_string(theme.nodes.size()) + " nodes (" + std::to_string(tagRoots) + " tag roots, " +
         std::to_string(customRoots) + " custom tag roots, " + std::to_string(objectNodes) + " object nodes, " +
         std::to_string(groupingNodes) + " grouping nodes), " + std::to_string(customTags) + " custom tags, " +
         std::to_string(templates.size()) + " templates";
}

int checkTheme(const std::string& nameOrPath, std::ostream& out) {
  ThemeLoadResult result = content::loadGameTheme(nameOrPath);
  if (!result.ok()) {
    for (const ThemeFault& fault : result.faults) out << fault.message() << '\n';
    if (result.faults.empty()) out << nameOrPath << ": refused\n";
    return 2;
  }
  out << nameOrPath << ": valid: " << themeSummary(*result.theme) << '\n';
  return 0;
}

}  // namespace dungeon

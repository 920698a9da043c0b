/*
 * Loads a theme by name or path and reports either its faults or a one-line summary. checkTheme
 * turns the load result into text and an exit code, and calls themeSummary only once the load has
 * succeeded, as the theme is dereferenced there.
 */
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
    // A GONode counts as an object node or a grouping node depending on gameObjectTile. Only
    // object nodes add a template, and the set counts a template used by several nodes once.
    if (const auto* go = std::get_if<GONode>(&node)) {
      ++(go->gameObjectTile ? objectNodes : groupingNodes);
      if (go->gameObjectTile && go->tilePrefab) templates.insert(*go->tilePrefab);
    }
  }
  const std::size_t customTags = theme.customTileTagFile ? theme.customTileTagFile->customTitleTags.size() : 0;
  auto count = [](std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
  };
  return count(theme.nodes.size(), "node", "nodes") + " (" + count(tagRoots, "tag root", "tag roots") + ", " +
         count(customRoots, "custom tag root", "custom tag roots") + ", " +
         count(objectNodes, "object node", "object nodes") + ", " +
         count(groupingNodes, "grouping node", "grouping nodes") + "), " +
         count(customTags, "custom tag", "custom tags") + ", " + count(templates.size(), "template", "templates");
}

int checkTheme(const std::string& nameOrPath, std::ostream& out) {
  ThemeLoadResult result = content::loadGameTheme(nameOrPath);
  if (!result.ok()) {
    for (const ThemeFault& fault : result.faults) out << fault.message() << '\n';
    // Makes sure a refusal without listed faults still prints something.
    if (result.faults.empty()) out << nameOrPath << ": refused\n";
    // The same number as kBadInput in the main program, which passes it on as the exit code.
    return 2;
  }
  out << nameOrPath << ": valid: " << themeSummary(*result.theme) << '\n';
  return 0;
}

}  // namespace dungeon

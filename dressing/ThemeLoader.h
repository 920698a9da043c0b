#pragma once
// Reading themes from JSON files, with every rule of the node graph checked.
//
// A theme that breaks any rule is refused: the result then holds no theme and
// one fault per broken rule, each naming the file, the node or JSON path and
// the rule. The file format is described in content/themes/README.md.
//
// Rules checked on top of the JSON types of every field:
//  - the theme has at least 26 nodes; positions 0 to 25 hold TTNodes (the
//    tile tag roots), and TTNodes stand nowhere else;
//  - every node's index equals its position in nodes;
//  - isCustomTileTag is set on CTTNodes and on no other node;
//  - a CTTNode's customTileTagIndex is not negative (an index past the last
//    custom tag is allowed: the drawing pass skips that root);
//  - every children entry is a position in nodes that holds a GONode;
//  - following children from any node never leads back to it (no cycle);
//  - the custom tag arrays are at least as long as customTitleTags;
//  - a pattern's data has 9 or 25 cells and dimension squared cells;
//  - a negating pattern has as many cells as the test pattern of its tag;
//  - with ThemeLoadOptions::templateExists given, every tilePrefab names a
//    template that exists;
//  - referenced files stay inside the theme's folder;
//  - the limits of ThemeLimits.h hold.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dressing/LevelTheme.h"
#include "dressing/ThemeFault.h"

struct ThemeLoadOptions {
  // When given, every tilePrefab name is checked with it.
  std::function<bool(const std::string&)> templateExists;
  // For loadThemeFromString only: the folder in which referenced files are
  // looked up. Empty: a theme read from a string may not reference files.
  std::filesystem::path referenceFolder;
};

struct ThemeLoadResult {
  std::optional<LevelTheme> theme;  // present exactly when faults is empty
  std::vector<ThemeFault> faults;

  bool ok() const { return theme.has_value(); }
  // Every fault's message, one per line.
  std::string faultText() const;
};

// Loads the theme file; referenced files are looked up in its folder.
ThemeLoadResult loadTheme(const std::filesystem::path& file, const ThemeLoadOptions& options = {});

// Loads a theme from JSON text. fileName is the name faults give the text.
ThemeLoadResult loadThemeFromString(std::string_view text, std::string_view fileName = "theme.json",
                                    const ThemeLoadOptions& options = {});

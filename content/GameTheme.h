#pragma once
// The game's themes: found by name among the theme files of content/, or
// read from any file, and checked against the greybox template library.
#include <filesystem>
#include <memory>
#include <string>

#include "dressing/ThemeLoader.h"

namespace content {

// The content folder: $DG_CONTENT_DIR when set, else the folder the game
// was built from.
std::filesystem::path contentDir();

// True when the argument names a file rather than a theme: it holds a '/'
// or ends in ".json".
bool isThemePath(const std::string& nameOrPath);

// Loads a theme by name ("greybox_3d": <content>/themes/greybox_3d.json) or
// by file path. Every template a theme names must be registered; the
// greybox templates are registered first. A name may hold only letters,
// digits, '_' and '-'; anything else is refused with a fault.
ThemeLoadResult loadGameTheme(const std::string& nameOrPath);
// The same for a scene's builder: the theme, or nullptr after a log line
// that names it and its faults (the scene then stands without a level).
std::shared_ptr<const LevelTheme> loadGameThemeOrLog(const std::string& nameOrPath);

// True when the theme is made for the flat (2D) layout: it names templates
// and every one of them is a flat greybox template. The scenes lay a level
// out flat for such a theme, whatever its file is called.
bool themeIsFlat(const LevelTheme& theme);

}  // namespace content

#pragma once
// Where the game keeps its persistent files.
//
// The user's data directory is $XDG_DATA_HOME/dungeon-action, or
// $HOME/.local/share/dungeon-action when XDG_DATA_HOME is unset, empty or not
// an absolute path (as the XDG base-directory rules ask). Without HOME the
// home directory comes from the password database. A `--data-dir DIR` option
// of the programs replaces the whole directory.
#include <filesystem>

namespace eng {

// The user's data directory for this game, created (mode 0700) when missing.
// Throws SettingsError when it cannot be found or created.
std::filesystem::path defaultDataDir();

// `override` made absolute and created when it is not empty, defaultDataDir()
// otherwise. Throws SettingsError when the directory cannot be created.
std::filesystem::path resolveDataDir(const std::filesystem::path& override);

// Creates `dir` and its missing parents (mode 0700) and returns it made
// absolute. Throws SettingsError naming the path when that fails or when the
// path exists but is not a directory.
std::filesystem::path ensureDataDir(const std::filesystem::path& dir);

}  // namespace eng

#pragma once
// The process-wide settings store, the one the game scripts use as a global
// service. The program opens it once at start-up (with its --data-dir option,
// if given) before any script runs; scripts then call eng::settings().
#include <filesystem>

#include "engine/settings/SettingsStore.h"

namespace eng {

// Opens the store at `dataDirOverride`, or at defaultDataDir() when it is
// empty, and makes it the process-wide store, replacing (and invalidating
// references to) any store opened before. Throws SettingsError as
// SettingsStore does; the previous store then stays.
SettingsStore& openSettings(const std::filesystem::path& dataDirOverride = {});

// The process-wide store. Throws SettingsError when none is open, so that a
// missing openSettings call is found at once instead of writing somewhere
// unexpected.
SettingsStore& settings();

bool settingsOpen();

// Closes the process-wide store (tests and program shutdown).
void closeSettings();

}  // namespace eng

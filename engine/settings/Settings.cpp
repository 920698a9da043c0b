/*
 * Owns the process-wide settings store, which must be opened before settings() can return it.
 */
#include "engine/settings/Settings.h"

#include <memory>

#include "engine/settings/DataDir.h"

namespace eng {
namespace {
std::unique_ptr<SettingsStore> gStore;
}

SettingsStore& openSettings(const std::filesystem::path& dataDirOverride) {
  // Built before the old store is replaced, so a throw leaves that one open. Success destroys it,
  // ending references to it.
  auto store = std::make_unique<SettingsStore>(resolveDataDir(dataDirOverride));
  gStore = std::move(store);
  return *gStore;
}

SettingsStore& settings() {
  if (!gStore) throw SettingsError("the settings store is not open: call eng::openSettings first");
  return *gStore;
}

bool settingsOpen() { return gStore != nullptr; }

void closeSettings() { gStore.reset(); }

}  // namespace eng

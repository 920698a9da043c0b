#include "content/GameTheme.h"

#include <cstdlib>
#include <variant>

#include "content/GreyboxTemplates.h"
#include "dressing/LevelTheme.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"

namespace content {

std::filesystem::path contentDir() {
  // A variable that is set but empty counts as unset.
  if (const char* dir = std::getenv("DG_CONTENT_DIR"); dir && *dir) return dir;
  return DG_CONTENT_DIR;
}

bool isThemePath(const std::string& nameOrPath) {
  const std::string ext = ".json";
  // The size check keeps the subtraction from wrapping on arguments shorter than the extension.
  return nameOrPath.find('/') != std::string::npos ||
         (nameOrPath.size() >= ext.size() && nameOrPath.compare(nameOrPath.size() - ext.size(), ext.size(), ext) == 0);
}

namespace {

bool isThemeName(const std::string& name) {
  if (name.empty() || name.size() > 128) return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

}  // namespace

ThemeLoadResult loadGameTheme(const std::string& nameOrPath) {
  registerTemplates();
  ThemeLoadOptions options;
  options.templateExists = [](const std::string& name) { return eng::templates().has(name); };
  if (isThemePath(nameOrPath)) return loadTheme(nameOrPath, options);
  if (!isThemeName(nameOrPath)) {
    ThemeLoadResult refused;
    refused.faults.push_back({nameOrPath, "",
                              "is neither a theme name (letters, digits, '_' and '-') nor a file path "
                              "(with a '/' or ending in .json)"});
    return refused;
  }
  return loadTheme(contentDir() / "themes" / (nameOrPath + ".json"), options);
}

std::shared_ptr<const LevelTheme> loadGameThemeOrLog(const std::string& nameOrPath) {
  ThemeLoadResult r = loadGameTheme(nameOrPath);
  if (r.ok()) return std::make_shared<const LevelTheme>(std::move(*r.theme));
  eng::logLine("Theme '" + nameOrPath + "' is refused:\n" + r.faultText());
  return nullptr;
}

bool themeIsFlat(const LevelTheme& theme) {
  bool names = false;
  for (const ThemeNode& node : theme.nodes) {
    const auto* object = std::get_if<GONode>(&node);
    if (!object || !object->tilePrefab) continue;
    if (!isFlatTemplate(*object->tilePrefab)) return false;
    names = true;
  }
  return names;
}

}  // namespace content

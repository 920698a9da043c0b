/*
 * Loads a theme from a file or from text and returns either the theme or the faults that rule it
 * out. Both entry points end in loadText, which checks the size, parses, reads the fields and
 * checks the node graph, with one fault list running through all the steps.
 */
#include "dressing/ThemeLoader.h"

#include "dressing/ThemeFiles.h"
#include "dressing/ThemeGraphCheck.h"
#include "dressing/ThemeJson.h"
#include "dressing/ThemeLimits.h"
#include "dressing/ThemeRead.h"

namespace fs = std::filesystem;

std::string ThemeLoadResult::faultText() const {
  std::string text;
  for (const auto& f : faults) text += f.message() + "\n";
  return text;
}

namespace {

ThemeLoadResult loadText(std::string_view text, const std::string& file, const fs::path& folder,
                         const ThemeLoadOptions& options) {
  ThemeLoadResult result;
  theme_json::FaultList faults;
  if (text.size() > theme_limits::kMaxFileBytes) {
    faults.add(file, "", "is " + std::to_string(text.size()) + " bytes long; at most " +
                             std::to_string(theme_limits::kMaxFileBytes) + " are read");
  } else if (auto root = theme_json::parseDocument(text, file, faults)) {
    theme_files::ReferenceReader references(folder, faults);
    theme_read::ReadTheme read = theme_read::readTheme(*root, file, options, references, faults);
    theme_graph::checkThemeGraph(read.theme, read.readable, file, faults);
    // The count decides, not the presence of a document, since a repeated key leaves a document
    // behind. It has to be read before take() resets it.
    if (faults.total() == 0) result.theme = std::move(read.theme);
  }
  result.faults = faults.take(file);
  return result;
}

}  // namespace

ThemeLoadResult loadTheme(const fs::path& file, const ThemeLoadOptions& options) {
  const std::string name = file.filename().string();
  std::string why;
  auto text = theme_files::readFileCapped(file, why);
  if (!text) {
    ThemeLoadResult result;
    result.faults.push_back({name, "", "the theme file " + theme_json::quote(file.string()) + " " + why});
    return result;
  }
  fs::path folder = file.parent_path();
  // A bare name such as "theme.json" has no parent path; its folder is then the working directory.
  if (folder.empty()) folder = ".";
  return loadText(*text, name, folder, options);
}

ThemeLoadResult loadThemeFromString(std::string_view text, std::string_view fileName, const ThemeLoadOptions& options) {
  return loadText(text, std::string(fileName), options.referenceFolder, options);
}

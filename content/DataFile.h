#pragma once
// The game's small JSON data files (configuration, level lists) are read
// with the theme loader's JSON readers: a size cap, nesting and duplicate-key
// checks, typed fields, and faults that name the file, the node and the rule.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dressing/ThemeFault.h"
#include "dressing/ThemeJson.h"

namespace content {

using DataFault = ThemeFault;

// Parses `text`; on failure adds the faults and returns nothing.
std::optional<theme_json::Json> parseDataText(std::string_view text, const std::string& fileName,
                                              theme_json::FaultList& faults);
// Reads and parses a file; faults name it by `fileName`.
std::optional<theme_json::Json> readDataFile(const std::filesystem::path& file, const std::string& fileName,
                                             theme_json::FaultList& faults);
// Checks the top-level "version" field against `version`.
void checkVersion(theme_json::ObjectReader& root, int version);

// Every fault's message, one per line.
std::string faultText(const std::vector<DataFault>& faults);

}  // namespace content

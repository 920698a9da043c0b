#pragma once
// Shared pieces of the theme tests: where the fixtures are, a small valid
// theme as JSON to break in table tests, and a temporary folder.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "dressing/ThemeLoader.h"
#include "engine/settings/TempDir.h"  // the settings tests' temporary folder

namespace theme_test {

inline std::filesystem::path dataDir() {
  return std::filesystem::path(DG_TEST_DATA_DIR).parent_path() / "dressing" / "data";
}
inline std::filesystem::path exampleDir() { return dataDir() / "example"; }

inline std::string readText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeText(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

inline std::vector<std::string> messages(const ThemeLoadResult& result) {
  std::vector<std::string> out;
  for (const auto& f : result.faults) out.push_back(f.message());
  return out;
}

inline ThemeLoadOptions optionsWithTemplates() {
  ThemeLoadOptions options;
  options.templateExists = [](const std::string& name) {
    return name == "Floor" || name == "Torch" || name == "Wall";
  };
  return options;
}

// A valid single-file theme of 30 nodes: the 26 tag roots (0 lists 27, 3
// lists 28), a custom tag root at 26 listing 29, the floor object 27, the
// grouping node 28 listing 29, and the torch 29; one custom tag inline.
inline nlohmann::json baseTheme() {
  using nlohmann::json;
  json nodes = json::array();
  for (int t = 0; t < 26; ++t) nodes.push_back({{"type", "TTNode"}, {"index", t}, {"children", json::array()}});
  nodes[0]["children"] = {27};
  nodes[3]["children"] = {28};
  nodes.push_back({{"type", "CTTNode"}, {"index", 26}, {"isCustomTileTag", true}, {"customTileTagIndex", 0},
                   {"children", {29}}});
  nodes.push_back({{"type", "GONode"}, {"index", 27}, {"gameObjectTile", true}, {"tilePrefab", "Floor"}});
  nodes.push_back({{"type", "GONode"}, {"index", 28}, {"alwaysPlace", true}, {"children", {29}}});
  nodes.push_back({{"type", "GONode"}, {"index", 29}, {"gameObjectTile", true}, {"tilePrefab", "Torch"}});
  json pattern = {{"dimension", 3}, {"data", {1, 1, -1, 1, 2, -1, -1, -1, -1}}};
  json negating = {{"dimension", 3}, {"data", {0, 0, 0, 0, 16384, 0, 0, 0, 0}}};
  json tags = {{"customTitleTags", {"Corner"}},
               {"customTitleTagPatterns", {pattern}},
               {"customTitleTagNegatingPatterns", {negating}},
               {"checkFullRotation", {true}},
               {"spawnFullRotation", {false}},
               {"inConflict", {false}}};
  return {{"version", 1}, {"customTileTagFile", tags}, {"nodes", nodes}};
}

// A folder under the system's temporary folder, removed with everything in it.
using settings_test::TempDir;

}  // namespace theme_test

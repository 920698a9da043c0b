#pragma once
// Custom tile tags: tags a theme defines itself by a square pattern of cell
// kinds around a cell. The table holds parallel arrays indexed by the custom
// tag index; every array is at least as long as `customTitleTags`.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One square pattern of cell values, row after row (name spelled so). Only
// patterns of 9 or 25 cells can be matched; -1 in a test pattern accepts any
// cell.
struct CustomTitleTagPattern {
  std::int32_t dimension = 1;
  std::optional<std::vector<std::int32_t>> data;

  // Replaces data by dimension x dimension cells of -1 (none for a
  // dimension below 1).
  void Init() {
    const std::int64_t side = std::max<std::int32_t>(dimension, 0);
    data = std::vector<std::int32_t>(static_cast<std::size_t>(side * side), -1);
  }

  bool operator==(const CustomTitleTagPattern&) const = default;
};

struct CustomTileTags {
  std::vector<std::string> customTitleTags;  // names; the count of custom tags
  // Test pattern of each tag; a tag without one is never matched.
  std::vector<std::optional<CustomTitleTagPattern>> customTitleTagPatterns;
  // Negating pattern of each tag; none means no negation.
  std::vector<std::optional<CustomTitleTagPattern>> customTitleTagNegatingPatterns;
  std::vector<bool> checkFullRotation;
  std::vector<bool> spawnFullRotation;
  std::vector<bool> inConflict;

  bool operator==(const CustomTileTags&) const = default;
};

#pragma once
// A level theme: which objects dress every kind of tile, and how they are
// placed. The node at position t of `nodes`, for t from 0 to 25, is the root
// of the tile tag with TileTag value t; custom tag roots and object nodes
// follow. A theme that came out of the loader satisfies every rule of the
// node graph (see ThemeLoader.h), so the drawing code may index it freely.
#include <cstdint>
#include <optional>
#include <vector>

#include "dressing/CustomTileTags.h"
#include "dressing/ThemeNodes.h"

class LevelTheme {
 public:
  std::optional<CustomTileTags> customTileTagFile;  // none: no custom tags
  std::vector<ThemeNode> nodes;                     // position = node index

  // The node at a position, or nullptr when the position is outside nodes.
  const LTNode* node(std::int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= nodes.size()) return nullptr;
    return &asLTNode(nodes[static_cast<std::size_t>(index)]);
  }
  // The object node at a position, or nullptr when there is none there.
  const GONode* goNode(std::int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= nodes.size()) return nullptr;
    return std::get_if<GONode>(&nodes[static_cast<std::size_t>(index)]);
  }

  bool operator==(const LevelTheme&) const = default;
};

#pragma once
// The nodes of a level theme. A theme owns its nodes in one list and every
// reference between nodes is a position in that list (see LevelTheme.h).
//
//   TTNode   root of a tile tag; positions 0 to 25, one per TileTag value
//   CTTNode  root of a custom tile tag; positions 26 and above
//   GONode   object node: an object template and the rules for placing it
//
// Object templates are named, not held: `tilePrefab` is the template's name
// in the template library, or none.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/math/Vec.h"

class LTNode {
 public:
  std::int32_t index = 0;        // the node's own position in the theme's nodes
  bool isCustomTileTag = false;  // set exactly on CTTNodes
  // Positions of the child nodes, in the designer's order; none and empty
  // both spawn nothing, but they are kept apart so a theme survives a round
  // trip through its file unchanged.
  std::optional<std::vector<std::int32_t>> children;

  bool operator==(const LTNode&) const = default;
};

class TTNode : public LTNode {
 public:
  bool operator==(const TTNode&) const = default;
};

class CTTNode : public LTNode {
 public:
  CTTNode() { isCustomTileTag = true; }

  std::int32_t customTileTagIndex = 0;  // index into the arrays of CustomTileTags
  bool clearPrevCustomTileTypes = false;

  bool operator==(const CTTNode&) const = default;
};

class GONode : public LTNode {
 public:
  bool gameObjectTile = false;
  std::optional<std::string> tilePrefab;  // template name, or none
  bool addTileObject = false;
  bool alwaysPlace = false;
  float tileProbability = 1.0f;
  eng::Vec3 position{0, 0, 0};
  eng::Vec3 rotation{0, 0, 0};  // Euler degrees
  eng::Vec3 scale{1, 1, 1};
  bool isStatic = true;
  bool placeSolitary = true;
  bool randomizeOffset = false;
  bool invertRotation = false;
  bool markOnCustomTileTypeMap = false;
  // Footprint over the 3 x 3 cells around the node's cell: bit n stands for
  // the offset (n % 3 - 1, n / 3 - 1), bit 4 for the cell itself; higher bits
  // are ignored.
  std::int32_t customTilePattern = 0;
  eng::Vec3 maxPosition{0, 0, 0};
  eng::Vec3 maxRotation{0, 0, 0};  // Euler degrees
  eng::Vec3 maxScale{1, 1, 1};
  bool inheritParentOffset = false;

  bool operator==(const GONode&) const = default;
};

// One entry of a theme's node list.
using ThemeNode = std::variant<TTNode, CTTNode, GONode>;

inline const LTNode& asLTNode(const ThemeNode& node) {
  return std::visit([](const auto& n) -> const LTNode& { return n; }, node);
}
inline LTNode& asLTNode(ThemeNode& node) {
  return std::visit([](auto& n) -> LTNode& { return n; }, node);
}

// "TTNode", "CTTNode" or "GONode": the names theme files use.
inline const char* themeNodeTypeName(const ThemeNode& node) {
  switch (node.index()) {
    case 0: return "TTNode";
    case 1: return "CTTNode";
    default: return "GONode";
  }
}

/*
 * Builds an ordered JSON document from a LevelTheme in memory, then prints it to text with its own
 * layout. writeTheme assembles the version, the tag table and the nodes through small converters,
 * and hands the finished tree to print, which recurses through it and appends to one string. The
 * JSON type keeps keys in insertion order, so the order of the assignments is the order in the
 * file.
 */
#include "dressing/ThemeWriter.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "generation/TileType.h"

namespace {

using Json = nlohmann::ordered_json;

// A float as the double of its shortest decimal text, so the file shows 0.1
// rather than 0.10000000149011612 and still reads back as the same float.
Json number(float f) {
  if (!std::isfinite(f)) return nullptr;  // cannot be written; the loader refuses the null
  char buf[32];
  // The shortest form of a float, sign and exponent included, is far below 32 characters, so there
  // is room for the terminator that strtod needs; to_chars writes none itself.
  auto r = std::to_chars(buf, buf + sizeof buf, f);
  *r.ptr = '\0';
  return std::strtod(buf, nullptr);
}

Json vec(const eng::Vec3& v) { return Json::array({number(v.x), number(v.y), number(v.z)}); }

// Keeps a missing list apart from an empty one: no list gives null, a list without entries gives
// [].
Json intList(const std::optional<std::vector<std::int32_t>>& list) {
  if (!list) return nullptr;
  Json a = Json::array();
  for (std::int32_t v : *list) a.push_back(v);
  return a;
}

Json pattern(const std::optional<CustomTitleTagPattern>& p) {
  if (!p) return nullptr;
  Json j;
  j["dimension"] = p->dimension;
  j["data"] = intList(p->data);
  return j;
}

Json node(const ThemeNode& n, std::size_t position) {
  const LTNode& base = asLTNode(n);
  Json j;
  j["type"] = themeNodeTypeName(n);
  // The tag name comes from the node's place in the list, not from its stored index, and is left
  // out once the position no longer falls below NUM_STATS.
  if (std::holds_alternative<TTNode>(n) && position < static_cast<std::size_t>(TileTag::NUM_STATS)) {
    j["tag"] = tileTagName(static_cast<TileTag>(static_cast<int>(position)));
  }
  j["index"] = base.index;
  j["isCustomTileTag"] = base.isCustomTileTag;
  j["children"] = intList(base.children);
  // A node that is neither of these two kinds ends with the common fields above.
  if (const auto* c = std::get_if<CTTNode>(&n)) {
    j["customTileTagIndex"] = c->customTileTagIndex;
    j["clearPrevCustomTileTypes"] = c->clearPrevCustomTileTypes;
  } else if (const auto* g = std::get_if<GONode>(&n)) {
    j["gameObjectTile"] = g->gameObjectTile;
    // Both arms are wrapped in Json because the conditional operator needs one common type.
    j["tilePrefab"] = g->tilePrefab ? Json(*g->tilePrefab) : Json(nullptr);
    j["addTileObject"] = g->addTileObject;
    j["alwaysPlace"] = g->alwaysPlace;
    j["tileProbability"] = number(g->tileProbability);
    j["position"] = vec(g->position);
    j["rotation"] = vec(g->rotation);
    j["scale"] = vec(g->scale);
    j["isStatic"] = g->isStatic;
    j["placeSolitary"] = g->placeSolitary;
    j["randomizeOffset"] = g->randomizeOffset;
    j["invertRotation"] = g->invertRotation;
    j["markOnCustomTileTypeMap"] = g->markOnCustomTileTypeMap;
    j["customTilePattern"] = g->customTilePattern;
    j["maxPosition"] = vec(g->maxPosition);
    j["maxRotation"] = vec(g->maxRotation);
    j["maxScale"] = vec(g->maxScale);
    j["inheritParentOffset"] = g->inheritParentOffset;
  }
  return j;
}

Json tagTable(const CustomTileTags& t) {
  Json j;
  j["customTitleTags"] = t.customTitleTags;
  // Made arrays up front: with nothing pushed, a default Json would print as null instead of [].
  Json patterns = Json::array(), negating = Json::array();
  // A missing pattern is pushed as null rather than skipped, so the patterns after it keep their
  // positions.
  for (const auto& p : t.customTitleTagPatterns) patterns.push_back(pattern(p));
  for (const auto& p : t.customTitleTagNegatingPatterns) negating.push_back(pattern(p));
  j["customTitleTagPatterns"] = std::move(patterns);
  j["customTitleTagNegatingPatterns"] = std::move(negating);
  auto bools = [](const std::vector<bool>& v) {
    Json a = Json::array();
    for (bool b : v) a.push_back(b);
    return a;
  };
  j["checkFullRotation"] = bools(t.checkFullRotation);
  j["spawnFullRotation"] = bools(t.spawnFullRotation);
  j["inConflict"] = bools(t.inConflict);
  return j;
}

// Also gives strings their quotes and escapes; the indent of -1 keeps the result on one line.
std::string scalar(const Json& v) {
  // Names that are not valid UTF-8 (possible only in a theme built in code)
  // are written with replacement characters rather than failing.
  return v.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool isFlat(const Json& v) {
  // Looks only at direct elements, and an empty array counts as flat.
  for (const auto& e : v) {
    if (e.is_structured()) return false;
  }
  return true;
}

// Pretty printing that keeps arrays of plain values on one line, so vectors,
// children lists and pattern rows stay readable.
void print(const Json& v, int indent, std::string& out) {
  // Members sit two columns deeper than the closing bracket: with indent 2 they start at column 4
  // and the bracket at column 2. The opening bracket gets no padding, since the caller has already
  // written what stands before it on the line.
  const std::string pad(static_cast<std::size_t>(indent + 2), ' ');
  if (v.is_object()) {
    if (v.empty()) {
      out += "{}";
      return;
    }
    out += "{\n";
    bool first = true;
    for (const auto& [key, value] : v.items()) {
      if (!first) out += ",\n";
      first = false;
      out += pad;
      out += scalar(Json(key));
      out += ": ";
      print(value, indent + 2, out);
    }
    out += '\n';
    out.append(static_cast<std::size_t>(indent), ' ');
    out += '}';
  } else if (v.is_array()) {
    if (isFlat(v)) {
      out += "[";
      for (std::size_t i = 0; i < v.size(); ++i) {
        if (i) out += ", ";
        out += scalar(v[i]);
      }
      out += "]";
      return;
    }
    // One nested element is enough to put every element on its own line, plain ones such as null
    // included.
    out += "[\n";
    for (std::size_t i = 0; i < v.size(); ++i) {
      if (i) out += ",\n";
      out += pad;
      print(v[i], indent + 2, out);
    }
    out += '\n';
    out.append(static_cast<std::size_t>(indent), ' ');
    out += ']';
  } else {
    out += scalar(v);
  }
}

}  // namespace

std::string writeTheme(const LevelTheme& theme) {
  Json j;
  j["version"] = 1;
  j["customTileTagFile"] = theme.customTileTagFile ? tagTable(*theme.customTileTagFile) : Json(nullptr);
  Json nodes = Json::array();
  // The loop index goes along because node derives the tag name from it.
  for (std::size_t i = 0; i < theme.nodes.size(); ++i) nodes.push_back(node(theme.nodes[i], i));
  j["nodes"] = std::move(nodes);
  std::string out;
  print(j, 0, out);
  out += "\n";
  return out;
}

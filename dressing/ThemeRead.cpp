/*
 * Turns a parsed theme document into a LevelTheme and adds a fault for each broken rule, going on
 * after a fault where the rest can still be judged. Reader::read walks the root's fields, and
 * readNode adds one node and one readable flag per entry, so both lists keep the positions of the
 * file. The custom tag table and its patterns may stand inline or in files fetched through the
 * ReferenceReader. Fields that could not be read keep their defaults, so the caller must consult
 * the fault list before using the theme.
 */
#include "dressing/ThemeRead.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string_view>

#include "dressing/ThemeLimits.h"
#include "generation/TileType.h"

namespace theme_read {

using theme_json::Json;
using theme_json::ObjectReader;
using theme_json::Where;
using theme_json::indexPath;
using theme_json::quote;

namespace {

// Positions below this belong to TTNodes, the others to the two other types. Several messages
// spell out 26 and 25, so they have to change along with the enum.
constexpr std::size_t kTagRoots = static_cast<std::size_t>(TileTag::NUM_STATS);

// Used only to word faults. Keep it in step with the keys readObjectNode asks for: a field missing
// here is called merely unknown when it stands on another node type.
constexpr std::array<std::string_view, 18> kGONodeFields = {
    "gameObjectTile", "tilePrefab",    "addTileObject",   "alwaysPlace",
    "tileProbability", "position",     "rotation",        "scale",
    "isStatic",       "placeSolitary", "randomizeOffset", "invertRotation",
    "markOnCustomTileTypeMap", "customTilePattern", "maxPosition", "maxRotation",
    "maxScale",       "inheritParentOffset"};
constexpr std::array<std::string_view, 2> kCTTNodeFields = {"customTileTagIndex",
                                                            "clearPrevCustomTileTypes"};

template <std::size_t N>
bool contains(const std::array<std::string_view, N>& list, std::string_view key) {
  return std::find(list.begin(), list.end(), key) != list.end();
}

// The rule for a key a node of the given type does not have; names the type
// a field belongs to, since putting a field on the wrong node is the usual slip.
std::string unknownNodeField(const std::string& key, std::string_view type) {
  // A tilePrefab on a tile tag root gives "tilePrefab is a field of GONode, and this node is a
  // TTNode". Names that matched a list are printed as they are; an unknown key comes from the file
  // and goes through quote.
  const std::string on = ", and this node is a " + std::string(type);
  if (contains(kGONodeFields, key)) return key + " is a field of GONode" + on;
  if (contains(kCTTNodeFields, key)) return key + " is a field of CTTNode" + on;
  if (key == "tag") return "tag is a field of TTNode" + on;
  return "unknown field " + quote(key);
}

// The position must be below kTagRoots; the callers test that first.
const char* tagName(std::size_t position) {
  return tileTagName(static_cast<TileTag>(static_cast<int>(position)));
}

class Reader {
 public:
  // Stores references only, so the arguments must outlive the reader.
  Reader(const std::string& file, const ThemeLoadOptions& options, theme_files::ReferenceReader& references,
         theme_json::FaultList& faults)
      : file_(file), options_(options), references_(references), faults_(faults) {}

  ReadTheme read(const Json& root) {
    ReadTheme out;
    const Where where{file_, faults_};
    ObjectReader r(root, where, "", "a theme");
    if (!r.valid()) return out;

    // A wrong or missing version does not stop the reading, so the other faults are still listed.
    // The comparison with 1 runs only after a successful read, which keeps a version of the wrong
    // type to one fault.
    if (const Json* v = r.get("version"); !v) {
      where.fault("", "version is missing; a theme file starts with \"version\": 1");
    } else if (std::int32_t n = 0; theme_json::readInt32(*v, where, "version", n) && n != 1) {
      where.fault("version", "is " + std::to_string(n) + "; this loader reads version 1");
    }

    if (const Json* v = r.get("customTileTagFile")) out.theme.customTileTagFile = readTagTableEntry(*v);

    if (const Json* v = r.get("nodes"); !v) {
      where.fault("", "nodes is missing");
    } else if (theme_json::checkArray(*v, where, "nodes", theme_limits::kMaxNodes, "nodes")) {
      out.theme.nodes.reserve(v->size());
      out.readable.reserve(v->size());
      // The nodes are read before their number is judged, so a theme with 20 nodes gets the faults
      // inside them as well as the one about the count.
      for (std::size_t i = 0; i < v->size(); ++i) readNode((*v)[i], i, out);
      if (v->size() < kTagRoots) {
        where.fault("nodes", "has " + std::to_string(v->size()) +
                                 " nodes; a theme needs at least 26, the roots of the 26 tile tags");
      }
    }
    r.finish();
    return out;
  }

 private:
  void readNode(const Json& value, std::size_t i, ReadTheme& out) {
    const Where where{file_, faults_};
    const std::string path = indexPath("nodes", i);
    ObjectReader r(value, where, path, "a node");
    // An entry that is not an object was already reported by the ObjectReader, so the missing-type
    // fault below is kept for real objects.
    const Json* type = r.valid() ? r.get("type") : nullptr;
    std::optional<ThemeNode> made;
    if (r.valid() && !type) {
      where.fault(path, "type is missing (TTNode, CTTNode or GONode)");
    } else if (type) {
      // Null when type is not a string, which lets the message say "a number" for 5 but quote a
      // misspelled type name.
      const std::string* name = type->is_string() ? &type->get_ref<const std::string&>() : nullptr;
      if (name && *name == "TTNode") made = TTNode{};
      else if (name && *name == "CTTNode") made = CTTNode{};
      else if (name && *name == "GONode") made = GONode{};
      else
        r.fault("type", "must be \"TTNode\", \"CTTNode\" or \"GONode\", not " +
                            (name ? quote(*name) : theme_json::describe(*type)));
    }
    // A placeholder still takes the position, as children refer to nodes by position and dropping
    // one entry would shift all later ones. Its false flag makes the graph check pass over it.
    if (!made) {
      // Without a type the node's other fields cannot be judged.
      out.theme.nodes.emplace_back(TTNode{});
      out.readable.push_back(false);
      return;
    }

    ThemeNode& node = *made;
    const std::string typeName = themeNodeTypeName(node);
    const bool isTag = std::holds_alternative<TTNode>(node);
    const bool isCustom = std::holds_alternative<CTTNode>(node);
    // Refers into node, so it must not be used after the node is moved into the list below.
    LTNode& base = asLTNode(node);

    // A node of the wrong type for its place is left out of the graph checks:
    // the one fault says what to mend.
    bool wellPlaced = true;
    // A GONode at position 3 fails here and a TTNode at position 26 fails in the next branch. The
    // node's remaining fields are read either way, so their faults are listed in the same run.
    if (i < kTagRoots && !isTag) {
      where.fault(path, "is a " + typeName + ", but position " + std::to_string(i) +
                            " holds the root of tile tag " + tagName(i) + " (a TTNode)");
      wellPlaced = false;
    } else if (i >= kTagRoots && isTag) {
      where.fault(path, "is a TTNode, but tile tag roots stand only at positions 0 to 25");
      wellPlaced = false;
    }

    if (const Json* v = r.get("index"); !v) {
      where.fault(path, "index is missing; it is the node's position, " + std::to_string(i));
    } else if (theme_json::readInt32(*v, where, r.pathOf("index"), base.index) &&
               static_cast<std::int64_t>(base.index) != static_cast<std::int64_t>(i)) {
      where.fault(path, "index is " + std::to_string(base.index) + ", but the node stands at position " +
                            std::to_string(i));
    }

    // Starts out as the correct value for the type, so an absent flag passes and an unreadable one
    // gives only its type fault.
    bool custom = isCustom;
    r.readBool("isCustomTileTag", custom);
    if (custom != isCustom) {
      r.fault("isCustomTileTag", isCustom ? "is false on a CTTNode; a custom tag root has it set"
                                          : "is true on a " + typeName + "; only a CTTNode is a custom tag root");
    }
    // The flag follows from the node type, whatever the file said.
    base.isCustomTileTag = isCustom;

    // Only the list's shape is judged here. Whether an entry points at a GONode can be told only
    // once all nodes are read, since a child may stand after its parent.
    r.readIntList("children", base.children, theme_limits::kMaxChildren);

    if (isTag) {
      readTagName(r, i);
    } else if (auto* ctt = std::get_if<CTTNode>(&node)) {
      r.readInt32("customTileTagIndex", ctt->customTileTagIndex);
      // An absent or unreadable index leaves 0, which passes, so a type fault is not followed by a
      // second one.
      if (ctt->customTileTagIndex < 0) {
        r.fault("customTileTagIndex", "is " + std::to_string(ctt->customTileTagIndex) +
                                          "; a custom tag index is 0 or more");
      }
      r.readBool("clearPrevCustomTileTypes", ctt->clearPrevCustomTileTypes);
    } else {
      readObjectNode(r, std::get<GONode>(node));
    }
    r.finish([&typeName](const std::string& key) { return unknownNodeField(key, typeName); });

    out.theme.nodes.push_back(std::move(node));
    out.readable.push_back(wellPlaced);
  }

  // The optional tag name of a tile tag root, which must be the tag of its
  // position: it lets a reader of the file see which root is which, and it
  // catches roots written out of order.
  void readTagName(ObjectReader& r, std::size_t i) {
    // Asked for before the position is looked at, so that tag counts as known on a misplaced
    // TTNode too; that node has its placement fault already.
    const Json* v = r.get("tag");
    if (!v || i >= kTagRoots) return;
    std::string name;
    if (!theme_json::readName(*v, r.where(), r.pathOf("tag"), name)) return;
    if (name == tagName(i)) return;
    // Tells a root that stands in the wrong place from a name that is no tag at all, as the two
    // need different mending.
    for (std::size_t t = 0; t < kTagRoots; ++t) {
      if (name == tagName(t)) {
        r.fault("tag", quote(name) + " is the tag of position " + std::to_string(t) + ", but this node stands at position " +
                           std::to_string(i) + " (" + tagName(i) + ")");
        return;
      }
    }
    r.fault("tag", quote(name) + " is not a tile tag; position " + std::to_string(i) + " is " + tagName(i));
  }

  void readObjectNode(ObjectReader& r, GONode& n) {
    r.readBool("gameObjectTile", n.gameObjectTile);
    r.readOptionalName("tilePrefab", n.tilePrefab);
    // An empty templateExists skips the check, and a node without a prefab has nothing to look up.
    if (n.tilePrefab && options_.templateExists && !options_.templateExists(*n.tilePrefab)) {
      r.fault("tilePrefab", "no object template is named " + quote(*n.tilePrefab));
    }
    r.readBool("addTileObject", n.addTileObject);
    r.readBool("alwaysPlace", n.alwaysPlace);
    r.readFloat("tileProbability", n.tileProbability);
    // Zero is allowed. If the field could not be read the default of 1 is still there, so no
    // second fault follows.
    if (n.tileProbability < 0) {
      r.fault("tileProbability", "is " + theme_json::numberText(n.tileProbability) + "; a weight is 0 or more");
    }
    r.readVec3("position", n.position);
    r.readVec3("rotation", n.rotation);
    r.readVec3("scale", n.scale);
    r.readBool("isStatic", n.isStatic);
    r.readBool("placeSolitary", n.placeSolitary);
    r.readBool("randomizeOffset", n.randomizeOffset);
    r.readBool("invertRotation", n.invertRotation);
    r.readBool("markOnCustomTileTypeMap", n.markOnCustomTileTypeMap);
    r.readInt32("customTilePattern", n.customTilePattern);
    r.readVec3("maxPosition", n.maxPosition);
    r.readVec3("maxRotation", n.maxRotation);
    r.readVec3("maxScale", n.maxScale);
    r.readBool("inheritParentOffset", n.inheritParentOffset);
  }

  // customTileTagFile: a reference to a file of its own, the table inline,
  // or null.
  std::optional<CustomTileTags> readTagTableEntry(const Json& v) {
    const Where where{file_, faults_};
    if (v.is_null()) return std::nullopt;
    if (v.is_object()) return readTagTable(v, file_, "customTileTagFile");
    if (v.is_string()) {
      std::string reference;
      if (!theme_json::readName(v, where, "customTileTagFile", reference)) return std::nullopt;
      const theme_files::Document* doc = references_.read(reference, file_, "customTileTagFile");
      if (!doc) return std::nullopt;
      // Faults of a table in its own file carry that file's name and paths from its root, such as
      // "checkFullRotation[2]"; the same fault inline reads
      // "customTileTagFile.checkFullRotation[2]".
      return readTagTable(doc->json, doc->name, "");
    }
    where.fault("customTileTagFile",
                "must be a file reference (a string), a custom tile tag table (an object) or null, not " +
                    theme_json::describe(v));
    return std::nullopt;
  }

  std::optional<CustomTileTags> readTagTable(const Json& v, const std::string& file, const std::string& path) {
    const Where where{file, faults_};
    ObjectReader r(v, where, path, "a custom tile tag table");
    if (!r.valid()) return std::nullopt;
    CustomTileTags t;
    // Which arrays were read whole; only those are held against the number
    // of names, so a broken array gives one fault, not two.
    bool namesOk = true;
    if (const Json* a = r.get("customTitleTags")) {
      namesOk = theme_json::checkArray(*a, where, r.pathOf("customTitleTags"), theme_limits::kMaxCustomTags,
                                       "strings");
      if (namesOk) {
        for (std::size_t i = 0; i < a->size(); ++i) {
          std::string name;
          // An empty name is allowed. A name that cannot be read is pushed as an empty string, so
          // later names keep their positions and the count stays right for the length checks.
          theme_json::readName((*a)[i], where, indexPath(r.pathOf("customTitleTags"), i), name, true);
          t.customTitleTags.push_back(std::move(name));
        }
      }
    }
    const bool patternsOk = readPatternList(r, "customTitleTagPatterns", t.customTitleTagPatterns);
    const bool negatingOk = readPatternList(r, "customTitleTagNegatingPatterns", t.customTitleTagNegatingPatterns);
    const bool checkOk = readBoolList(r, "checkFullRotation", t.checkFullRotation);
    const bool spawnOk = readBoolList(r, "spawnFullRotation", t.spawnFullRotation);
    const bool conflictOk = readBoolList(r, "inConflict", t.inConflict);
    r.finish();

    if (namesOk) {
      const std::size_t names = t.customTitleTags.size();
      auto needLength = [&](bool ok, std::string_view key, std::size_t size) {
        // Longer arrays are fine; 2 entries against 3 names are not. An absent array counts as
        // read, so it is held to the number of names too.
        if (!ok || size >= names) return;
        r.fault(key, "has " + theme_json::countOf(size, "entry", "entries") + ", fewer than the " +
                         theme_json::countOf(names, "name", "names") + " in customTitleTags");
      };
      needLength(patternsOk, "customTitleTagPatterns", t.customTitleTagPatterns.size());
      needLength(negatingOk, "customTitleTagNegatingPatterns", t.customTitleTagNegatingPatterns.size());
      needLength(checkOk, "checkFullRotation", t.checkFullRotation.size());
      needLength(spawnOk, "spawnFullRotation", t.spawnFullRotation.size());
      needLength(conflictOk, "inConflict", t.inConflict.size());
    }

    // The two lists may differ in length, and a shortfall has been reported above, so only
    // positions present in both are compared.
    const std::size_t pairs = std::min(t.customTitleTagPatterns.size(), t.customTitleTagNegatingPatterns.size());
    for (std::size_t i = 0; i < pairs; ++i) {
      const auto& test = t.customTitleTagPatterns[i];
      const auto& negating = t.customTitleTagNegatingPatterns[i];
      // With no pattern or no data on either side there are no cell counts to compare.
      if (!test || !test->data || !negating || !negating->data) continue;
      if (test->data->size() == negating->data->size()) continue;
      where.fault(indexPath(r.pathOf("customTitleTagNegatingPatterns"), i),
                  "has " + std::to_string(negating->data->size()) + " cells, but the test pattern of tag " +
                      std::to_string(i) + " has " + std::to_string(test->data->size()));
    }
    return t;
  }

  // The result says whether the array's length may be compared with the names, not whether its
  // entries were good: a bad entry is reported, stored as false and still counted.
  bool readBoolList(ObjectReader& r, std::string_view key, std::vector<bool>& out) {
    const Json* a = r.get(key);
    if (!a) return true;
    const std::string path = r.pathOf(key);
    if (!theme_json::checkArray(*a, r.where(), path, theme_limits::kMaxCustomTags, "true or false values"))
      return false;
    for (std::size_t i = 0; i < a->size(); ++i) {
      bool b = false;
      theme_json::readBool((*a)[i], r.where(), indexPath(path, i), b);
      out.push_back(b);
    }
    return true;
  }

  bool readPatternList(ObjectReader& r, std::string_view key, std::vector<std::optional<CustomTitleTagPattern>>& out) {
    const Json* a = r.get(key);
    if (!a) return true;
    const std::string path = r.pathOf(key);
    if (!theme_json::checkArray(*a, r.where(), path, theme_limits::kMaxCustomTags,
                                "patterns, file references or null"))
      return false;
    // Each entry adds exactly one element, none for null or a bad entry, so position i goes on
    // meaning tag i.
    for (std::size_t i = 0; i < a->size(); ++i) out.push_back(readPatternEntry((*a)[i], r.where(), indexPath(path, i)));
    return true;
  }

  // One entry of a pattern array: a pattern inline, a reference to a pattern
  // file, or null.
  std::optional<CustomTitleTagPattern> readPatternEntry(const Json& v, const Where& where, const std::string& path) {
    if (v.is_null()) return std::nullopt;
    if (v.is_object()) return readPattern(v, Where{where.file, faults_}, path);
    if (v.is_string()) {
      std::string reference;
      if (!theme_json::readName(v, where, path, reference)) return std::nullopt;
      // where.file is the file the reference stands in: the theme when the table is inline,
      // otherwise the table's own file.
      const theme_files::Document* doc = references_.read(reference, where.file, path);
      if (!doc) return std::nullopt;
      // A pattern file shared by several tags is judged once.
      auto it = patternFiles_.find(doc->name);
      if (it == patternFiles_.end()) {
        // A file that yields no pattern is remembered as well, so three tags naming the same
        // broken file list its faults once. Each tag gets its own copy of the result.
        it = patternFiles_.emplace(doc->name, readPattern(doc->json, Where{doc->name, faults_}, "")).first;
      }
      return it->second;
    }
    where.fault(path, "must be a pattern (an object), a file reference (a string) or null, not " +
                          theme_json::describe(v));
    return std::nullopt;
  }

  std::optional<CustomTitleTagPattern> readPattern(const Json& v, const Where& where, const std::string& path) {
    ObjectReader r(v, where, path, "a pattern");
    if (!r.valid()) return std::nullopt;
    CustomTitleTagPattern p;
    // Turns false after a fault about dimension, which keeps the comparison with the cell count
    // below from reporting the same field again.
    bool dimensionOk = true;
    if (const Json* d = r.get("dimension")) dimensionOk = theme_json::readInt32(*d, where, r.pathOf("dimension"), p.dimension);
    if (dimensionOk && p.dimension != 1 && p.dimension != 3 && p.dimension != 5) {
      r.fault("dimension", "is " + std::to_string(p.dimension) + "; a pattern's side is 3 or 5 (1 while it has no data)");
      dimensionOk = false;
    }
    // Null data is treated like absent data: the pattern has no cells and the size rules do not
    // apply.
    if (const Json* d = r.get("data"); d && !d->is_null()) {
      const std::string dataPath = r.pathOf("data");
      if (!d->is_array()) {
        r.fault("data", "must be an array of whole numbers or null, not " + theme_json::describe(*d));
      } else if (d->size() != 9 && d->size() != 25) {
        r.fault("data", "has " + std::to_string(d->size()) + " cells; a pattern has 9 (3 x 3) or 25 (5 x 5)");
      } else {
        std::vector<std::int32_t> cells(d->size(), 0);
        bool ok = true;
        for (std::size_t i = 0; i < d->size(); ++i)
          ok = theme_json::readInt32((*d)[i], where, indexPath(dataPath, i), cells[i]) && ok;
        // One bad cell drops the whole grid, so p.data holds either every cell of the file or
        // nothing; without it the comparison with the negating pattern is skipped.
        if (ok) p.data = std::move(cells);
        // Runs even when a cell was bad, since it needs only the count. Dimension 3 needs 9 cells
        // and 5 needs 25, so dimension 1 is refused whenever a grid is given. The earlier test has
        // ruled out negative values, which the casts would turn into huge ones.
        if (dimensionOk && static_cast<std::size_t>(p.dimension) * static_cast<std::size_t>(p.dimension) != d->size()) {
          r.fault("dimension", "is " + std::to_string(p.dimension) + ", but data has " + std::to_string(d->size()) +
                                   " cells");
        }
      }
    }
    r.finish();
    return p;
  }

  const std::string& file_;
  const ThemeLoadOptions& options_;
  theme_files::ReferenceReader& references_;
  theme_json::FaultList& faults_;
  // Results by document name, none included, kept for one theme.
  std::map<std::string, std::optional<CustomTitleTagPattern>> patternFiles_;
};

}  // namespace

ReadTheme readTheme(const Json& root, const std::string& file, const ThemeLoadOptions& options,
                    theme_files::ReferenceReader& references, theme_json::FaultList& faults) {
  // A new Reader for each theme, so no remembered pattern carries over to the next load.
  return Reader(file, options, references, faults).read(root);
}

}  // namespace theme_read

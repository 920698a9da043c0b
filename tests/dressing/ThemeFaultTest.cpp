// Broken themes: each is refused with one message per fault, naming the
// file, the node or JSON path, and the rule.
#include <gtest/gtest.h>

#include <functional>

#include "ThemeTestSupport.h"
#include "dressing/ThemeLimits.h"
#include "dressing/ThemeLoader.h"

namespace {

using nlohmann::json;
using theme_test::messages;

// Turns the edited theme back into text and loads that, so each case passes through the real
// parser as well as the checks after it. "base.json" is only a label here: no such file is opened,
// but the name leads each message. A theme loaded this way has no folder, which is why a file
// reference in it is refused.
ThemeLoadResult loadJson(const json& theme) {
  return loadThemeFromString(theme.dump(), "base.json", theme_test::optionsWithTemplates());
}

// One row of the fault table: a single change to a sound theme and the complete text the loader
// must answer with.
struct BrokenCase {
  const char* name;
  // Edits the theme in place. It receives a fresh copy of the base theme, so it need not undo
  // anything.
  std::function<void(json&)> breakIt;
  // All messages the change causes, joined by line breaks and without a final one. Most rows
  // expect one message; the 16-cell pattern breaks two rules and so expects two.
  std::string expected;
};

// Writes value at a JSON pointer such as "/nodes/12/index". The non-const operator[] adds an
// object member that is not there yet, so the same helper can overwrite a field or plant a
// misspelt one. Braced values follow the JSON library's rules: {40} becomes an array with one
// number, while a list of pairs that each start with a string, such as {{"x", 1}}, becomes an
// object.
void set(json& theme, const char* pointer, json value) { theme[json::json_pointer(pointer)] = std::move(value); }

// The table below rests on this: if the unchanged base theme had a fault of its own, that message
// would turn up in the other cases and hide what their change did.
TEST(ThemeFaults, BaseThemeLoads) {
  const ThemeLoadResult result = loadJson(theme_test::baseTheme());
  EXPECT_TRUE(result.ok()) << result.faultText();
}

// Each row breaks one thing and compares the whole fault text, so a missing message, a changed
// word and an extra follow-up message all fail the row. That is how the table also checks that one
// mistake does not set off a chain of further faults.
TEST(ThemeFaults, EachBrokenRuleGivesItsMessage) {
  // The pointers rely on the layout of the base theme. It has 30 nodes: the tile tag roots at 0 to
  // 25, a custom tag root (CTTNode) at 26 and object nodes at 27 to 29, where 28 lists 29 as a
  // child. Its customTileTagFile is a table held in the theme itself, with one tag name and a test
  // pattern of 9 cells. A change to that layout moves the positions, counts and child links named
  // in the expected messages.
  const BrokenCase cases[] = {
      // The node list and the place of each node.
      {"index differs from position", [](json& t) { set(t, "/nodes/12/index", 13); },
       "base.json: nodes[12]: index is 13, but the node stands at position 12"},
      {"index missing", [](json& t) { t["nodes"][5].erase("index"); },
       "base.json: nodes[5]: index is missing; it is the node's position, 5"},
      {"fewer than 26 nodes",
       [](json& t) {
         // Keeps nodes 0 to 19, so the count is 20 and six of the tag roots are gone.
         auto& nodes = t["nodes"];
         // The remaining children lists are emptied afterwards, since a link to a removed node
         // would be out of range and add a message of its own to the one about the count.
         nodes.erase(nodes.begin() + 20, nodes.end());
         for (auto& n : t["nodes"]) n["children"] = json::array();
       },
       "base.json: nodes: has 20 nodes; a theme needs at least 26, the roots of the 26 tile tags"},
      {"object node at a tag root's place", [](json& t) { set(t, "/nodes/4", {{"type", "GONode"}, {"index", 4}}); },
       "base.json: nodes[4]: is a GONode, but position 4 holds the root of tile tag StandardRoom_Wall (a TTNode)"},
      // A node of the wrong type for its place raises no faults in the nodes
      // that list it.
      {"tag root past 25", [](json& t) { set(t, "/nodes/29", {{"type", "TTNode"}, {"index", 29}}); },
       "base.json: nodes[29]: is a TTNode, but tile tag roots stand only at positions 0 to 25"},
      {"tag name of another position", [](json& t) { set(t, "/nodes/2/tag", "Hallway_Wall"); },
       "base.json: nodes[2].tag: \"Hallway_Wall\" is the tag of position 5, but this node stands at position 2 "
       "(Hallway_Floor)"},
      {"unknown tag name", [](json& t) { set(t, "/nodes/2/tag", "Halway_Floor"); },
       "base.json: nodes[2].tag: \"Halway_Floor\" is not a tile tag; position 2 is Hallway_Floor"},
      {"custom flag on an object node", [](json& t) { set(t, "/nodes/27/isCustomTileTag", true); },
       "base.json: nodes[27].isCustomTileTag: is true on a GONode; only a CTTNode is a custom tag root"},
      {"custom flag cleared on a custom root", [](json& t) { set(t, "/nodes/26/isCustomTileTag", false); },
       "base.json: nodes[26].isCustomTileTag: is false on a CTTNode; a custom tag root has it set"},
      {"negative custom tag index", [](json& t) { set(t, "/nodes/26/customTileTagIndex", -1); },
       "base.json: nodes[26].customTileTagIndex: is -1; a custom tag index is 0 or more"},
      // Children.
      {"child out of range", [](json& t) { set(t, "/nodes/12/children", {40}); },
       "base.json: nodes[12]: child 40 is out of range (30 nodes)"},
      {"negative child", [](json& t) { set(t, "/nodes/27/children", {-1}); },
       "base.json: nodes[27]: child -1 is out of range (30 nodes)"},
      {"child is a tag root", [](json& t) { set(t, "/nodes/28/children", {3}); },
       "base.json: nodes[28]: child 3 is a TTNode, not a GONode"},
      {"child is a custom tag root", [](json& t) { set(t, "/nodes/0/children", {26}); },
       "base.json: nodes[0]: child 26 is a CTTNode, not a GONode"},
      {"cycle of two", [](json& t) { set(t, "/nodes/29/children", {28}); },
       "base.json: nodes[28]: its children lead back to it: 28 -> 29 -> 28"},
      {"node lists itself", [](json& t) { set(t, "/nodes/27/children", {27}); },
       "base.json: nodes[27]: its children lead back to it: 27 -> 27"},
      {"children not a list", [](json& t) { set(t, "/nodes/27/children", 5); },
       "base.json: nodes[27].children: must be an array of whole numbers or null, not a number"},
      {"child not a number", [](json& t) { set(t, "/nodes/27/children", {"29"}); },
       "base.json: nodes[27].children[0]: must be a whole number, not a string"},
      // A node that cannot be read as a node raises no faults in the nodes
      // that list it.
      {"unknown node type", [](json& t) { set(t, "/nodes/27/type", "GoNode"); },
       "base.json: nodes[27].type: must be \"TTNode\", \"CTTNode\" or \"GONode\", not \"GoNode\""},
      {"node type missing", [](json& t) { t["nodes"][29].erase("type"); },
       "base.json: nodes[29]: type is missing (TTNode, CTTNode or GONode)"},
      {"node not an object", [](json& t) { set(t, "/nodes/29", 7); },
       "base.json: nodes[29]: must be a node (a JSON object), not a number"},
      // Fields and their JSON types.
      {"misspelt field", [](json& t) { set(t, "/nodes/27/tileProbabilty", 2); },
       "base.json: nodes[27]: unknown field \"tileProbabilty\""},
      {"field of another node type", [](json& t) { set(t, "/nodes/3/tilePrefab", "Wall"); },
       "base.json: nodes[3]: tilePrefab is a field of GONode, and this node is a TTNode"},
      {"string for a float", [](json& t) { set(t, "/nodes/27/tileProbability", "high"); },
       "base.json: nodes[27].tileProbability: must be a number, not a string"},
      {"negative weight", [](json& t) { set(t, "/nodes/27/tileProbability", -1.5); },
       "base.json: nodes[27].tileProbability: is -1.5; a weight is 0 or more"},
      {"vector of two", [](json& t) { set(t, "/nodes/27/position", {1, 2}); },
       "base.json: nodes[27].position: must hold 3 numbers, not 2"},
      {"vector with a string", [](json& t) { set(t, "/nodes/27/maxRotation", {0, "90", 0}); },
       "base.json: nodes[27].maxRotation[1]: must be a number, not a string"},
      {"vector as an object", [](json& t) { set(t, "/nodes/27/scale", {{"x", 1}}); },
       "base.json: nodes[27].scale: must be an array of 3 numbers, not an object"},
      {"float beyond float range", [](json& t) { set(t, "/nodes/27/scale", {1e39, 1, 1}); },
       "base.json: nodes[27].scale[0]: 1e+39 is out of range for a float"},
      {"int beyond 32 bits", [](json& t) { set(t, "/nodes/27/customTilePattern", 4294967296LL); },
       "base.json: nodes[27].customTilePattern: 4294967296 is out of range (a 32-bit whole number)"},
      {"int below 32 bits", [](json& t) { set(t, "/nodes/26/customTileTagIndex", -2147483649LL); },
       "base.json: nodes[26].customTileTagIndex: -2147483649 is out of range (a 32-bit whole number)"},
      {"huge int read as a double", [](json& t) { set(t, "/nodes/27/customTilePattern", 1e20); },
       "base.json: nodes[27].customTilePattern: 1e+20 is out of range (a 32-bit whole number)"},
      {"fraction for an int", [](json& t) { set(t, "/nodes/27/customTilePattern", 1.5); },
       "base.json: nodes[27].customTilePattern: must be a whole number, not 1.5"},
      {"number for a bool", [](json& t) { set(t, "/nodes/27/isStatic", 1); },
       "base.json: nodes[27].isStatic: must be true or false, not a number"},
      {"unknown template", [](json& t) { set(t, "/nodes/27/tilePrefab", "Flor"); },
       "base.json: nodes[27].tilePrefab: no object template is named \"Flor\""},
      {"empty template name", [](json& t) { set(t, "/nodes/27/tilePrefab", ""); },
       "base.json: nodes[27].tilePrefab: must not be empty"},
      {"template as a number", [](json& t) { set(t, "/nodes/27/tilePrefab", 3); },
       "base.json: nodes[27].tilePrefab: must be a string or null, not a number"},
      // The theme as a whole.
      {"version missing", [](json& t) { t.erase("version"); },
       "base.json: version is missing; a theme file starts with \"version\": 1"},
      {"version unknown", [](json& t) { t["version"] = 2; }, "base.json: version: is 2; this loader reads version 1"},
      {"nodes missing", [](json& t) { t.erase("nodes"); }, "base.json: nodes is missing"},
      {"nodes not a list", [](json& t) { t["nodes"] = json::object(); },
       "base.json: nodes: must be an array of nodes, not an object"},
      {"unknown top-level field", [](json& t) { t["node"] = json::array(); }, "base.json: unknown field \"node\""},
      {"not an object", [](json& t) { t = json::array(); },
       "base.json: must be a theme (a JSON object), not an array"},
      // Custom tile tags and patterns.
      {"tag table of the wrong type", [](json& t) { t["customTileTagFile"] = 5; },
       "base.json: customTileTagFile: must be a file reference (a string), a custom tile tag table (an object) "
       "or null, not a number"},
      {"tag array shorter than the names", [](json& t) { set(t, "/customTileTagFile/checkFullRotation", json::array()); },
       "base.json: customTileTagFile.checkFullRotation: has 0 entries, fewer than the 1 name in customTitleTags"},
      {"tag array missing", [](json& t) { t["customTileTagFile"].erase("inConflict"); },
       "base.json: customTileTagFile.inConflict: has 0 entries, fewer than the 1 name in customTitleTags"},
      {"tag name not a string", [](json& t) { set(t, "/customTileTagFile/customTitleTags/0", 1); },
       "base.json: customTileTagFile.customTitleTags[0]: must be a string, not a number"},
      {"flag not a bool", [](json& t) { set(t, "/customTileTagFile/inConflict/0", "no"); },
       "base.json: customTileTagFile.inConflict[0]: must be true or false, not a string"},
      {"pattern of 8 cells",
       [](json& t) { t["customTileTagFile"]["customTitleTagPatterns"][0]["data"].erase(8); },
       "base.json: customTileTagFile.customTitleTagPatterns[0].data: has 8 cells; a pattern has 9 (3 x 3) or 25 "
       "(5 x 5)"},
      {"pattern of 16 cells",
       [](json& t) {
         set(t, "/customTileTagFile/customTitleTagPatterns/0", {{"dimension", 4}, {"data", json(std::vector<int>(16, 1))}});
         set(t, "/customTileTagFile/customTitleTagNegatingPatterns/0", nullptr);
       },
       "base.json: customTileTagFile.customTitleTagPatterns[0].dimension: is 4; a pattern's side is 3 or 5 (1 "
       "while it has no data)\n"
       "base.json: customTileTagFile.customTitleTagPatterns[0].data: has 16 cells; a pattern has 9 (3 x 3) or 25 "
       "(5 x 5)"},
      {"dimension not matching the data", [](json& t) { set(t, "/customTileTagFile/customTitleTagPatterns/0/dimension", 5); },
       "base.json: customTileTagFile.customTitleTagPatterns[0].dimension: is 5, but data has 9 cells"},
      {"dimension left at 1 with data", [](json& t) { t["customTileTagFile"]["customTitleTagPatterns"][0].erase("dimension"); },
       "base.json: customTileTagFile.customTitleTagPatterns[0].dimension: is 1, but data has 9 cells"},
      {"pattern cell not a number", [](json& t) { set(t, "/customTileTagFile/customTitleTagPatterns/0/data/4", true); },
       "base.json: customTileTagFile.customTitleTagPatterns[0].data[4]: must be a whole number, not a boolean"},
      {"negating pattern of another size",
       [](json& t) {
         set(t, "/customTileTagFile/customTitleTagNegatingPatterns/0",
             {{"dimension", 5}, {"data", json(std::vector<int>(25, 0))}});
       },
       "base.json: customTileTagFile.customTitleTagNegatingPatterns[0]: has 25 cells, but the test pattern of tag 0 "
       "has 9"},
      {"pattern entry of the wrong type", [](json& t) { set(t, "/customTileTagFile/customTitleTagPatterns/0", 9); },
       "base.json: customTileTagFile.customTitleTagPatterns[0]: must be a pattern (an object), a file reference (a "
       "string) or null, not a number"},
      {"unknown pattern field", [](json& t) { set(t, "/customTileTagFile/customTitleTagPatterns/0/size", 3); },
       "base.json: customTileTagFile.customTitleTagPatterns[0]: unknown field \"size\""},
      {"unknown tag table field", [](json& t) { set(t, "/customTileTagFile/customTileTags", json::array()); },
       "base.json: customTileTagFile: unknown field \"customTileTags\""},
      {"file reference in a theme read from a string", [](json& t) { t["customTileTagFile"] = "tags.json"; },
       "base.json: customTileTagFile: the file reference \"tags.json\" cannot be followed: this theme was not read "
       "from a folder"},
  };
  // The rows are independent of each other: the base theme is built anew for each, so no earlier
  // change can leak into a later row.
  for (const BrokenCase& c : cases) {
    json theme = theme_test::baseTheme();
    c.breakIt(theme);
    const ThemeLoadResult result = loadJson(theme);
    // One fault is enough to withhold the theme; the caller gets no partly read one.
    EXPECT_FALSE(result.theme.has_value()) << c.name;
    std::string got = result.faultText();
    // The fault text ends in a line break that the expected strings leave out. Only the last one
    // is dropped, so the break between two messages stays. The check for empty matters because
    // pop_back on an empty string is undefined, and a row that wrongly loads without faults gets
    // here with one.
    if (!got.empty()) got.pop_back();
    EXPECT_EQ(got, c.expected) << c.name;
  }
}

// Faults in text that does not parse into the JSON the loader expects.
TEST(ThemeFaults, BrokenTextIsRefusedWithOneMessage) {
  // These cases need raw text, because a json value cannot hold a repeated key, a syntax error or
  // a number such as 1e400 that overflows a double.
  struct TextCase {
    const char* name;
    std::string text;
    std::string expected;
  };
  // The 100000 brackets are never closed, so a loader that read to the end would report a syntax
  // error. The expected fault is the depth limit, which shows that reading stops early and does
  // not go down one level per bracket.
  const std::string deep = "{\"version\": 1, \"nodes\": [" + std::string(100000, '[');
  // One entry stands here and the loop adds 69999 more, 70000 in all and thus above the limit of
  // 65536. None of them is a node, yet only the limit may be reported, not a fault for each entry.
  std::string tooMany = "{\"version\": 1, \"nodes\": [0";
  for (int i = 1; i < 70000; ++i) tooMany += ",0";
  tooMany += "]}";
  // The columns in the messages count characters from 1. The text of the second case is 25
  // characters long, so its missing rest is reported at column 26. In the invalid UTF-8 case the
  // string's opening quote takes column 26 and the bad byte stands at 27. The wording after "not
  // valid JSON:" comes from the JSON library, so a new release of it may call for new expected
  // strings here.
  const TextCase cases[] = {
      {"empty", "", "base.json: not valid JSON: parse error at line 1, column 1: syntax error while parsing value - "
                    "unexpected end of input; expected '[', '{', or a literal"},
      {"cut short", "{\"version\": 1, \"nodes\": [",
       "base.json: not valid JSON: parse error at line 1, column 26: syntax error while parsing value - unexpected "
       "end of input; expected '[', '{', or a literal"},
      {"invalid UTF-8", "{\"version\": 1, \"nodes\": [\"\xff\xfe\"]}",
       "base.json: not valid JSON: parse error at line 1, column 27: syntax error while parsing value - invalid "
       "string: ill-formed UTF-8 byte; last read: '\"\\xff'"},
      {"number overflow", "{\"version\": 1e400}", "base.json: not valid JSON: number overflow parsing '1e400'"},
      {"NaN", "{\"version\": NaN}",
       "base.json: not valid JSON: parse error at line 1, column 13: syntax error while parsing value - invalid "
       "literal; last read: '\"version\": N'"},
      {"key given twice", "{\"version\": 1, \"nodes\": [{\"type\": \"GONode\", \"index\": 0, \"index\": 0}], \"version\": 1}",
       "base.json: nodes[0]: key \"index\" is given twice"},
      {"deep nesting", deep, ""},
      {"too many nodes", tooMany, "base.json: nodes: has more than 65536 entries"},
  };
  // No options are passed: these texts name no template and no other file, and each is refused
  // before such things could matter.
  for (const TextCase& c : cases) {
    const ThemeLoadResult result = loadThemeFromString(c.text, "base.json");
    EXPECT_FALSE(result.theme.has_value()) << c.name;
    // The branches below read faults[0], so the test must stop here if the list is empty.
    ASSERT_FALSE(result.faults.empty()) << c.name;
    // This case has no expected text in the table. Its location holds one [0] for each level and
    // is long, so the rule is compared in full and the location only by its start.
    if (std::string_view(c.name) == "deep nesting") {
      ASSERT_EQ(result.faults.size(), 1u);
      EXPECT_EQ(result.faults[0].rule, "nested deeper than 64 levels");
      // rfind with position 0 can match only at the start of the string, so a result of 0 means
      // that the location begins with this prefix.
      EXPECT_EQ(result.faults[0].location.rfind("nodes[0][0][0]", 0), 0u) << result.faults[0].location;
      continue;
    }
    if (std::string_view(c.name) == "key given twice") {
      // The document's other faults (too few nodes, ...) follow; the duplicate
      // key in the node and at the top are both named.
      EXPECT_EQ(result.faults[0].message(), c.expected);
      // The key repeated inside the node comes first because its second copy is read before the
      // second "version", which stands after the node list.
      EXPECT_EQ(result.faults[1].message(), "base.json: key \"version\" is given twice");
      continue;
    }
    // In the remaining cases the text fault must stand alone, without messages about a missing
    // version or missing nodes.
    EXPECT_EQ(messages(result), std::vector<std::string>{c.expected}) << c.name;
  }
}

// Breaks two nodes in four ways plus a cycle through a third to fix the order of the list. Faults
// within the nodes come first, by position: the index of 12, then the weight of 27. Faults in the
// links between nodes follow, so the bad child of node 12 stands behind the fault of node 27
// although 12 comes earlier in the file.
TEST(ThemeFaults, EveryFaultIsListedInFileOrder) {
  json theme = theme_test::baseTheme();
  set(theme, "/nodes/12/index", 13);
  set(theme, "/nodes/12/children", {40});
  set(theme, "/nodes/27/tileProbability", -1);
  set(theme, "/nodes/29/children", {28});
  // The cycle is named from node 28, the lowest position in it, although the edit that closes it
  // was made in node 29.
  EXPECT_EQ(messages(loadJson(theme)),
            (std::vector<std::string>{"base.json: nodes[12]: index is 13, but the node stands at position 12",
                                      "base.json: nodes[27].tileProbability: is -1; a weight is 0 or more",
                                      "base.json: nodes[12]: child 40 is out of range (30 nodes)",
                                      "base.json: nodes[28]: its children lead back to it: 28 -> 29 -> 28"}));
}

// A cycle is printed in full only while it is short; this one has 21 nodes, 30 to 50.
TEST(ThemeFaults, LongCycleIsShortenedInItsMessage) {
  json theme = theme_test::baseTheme();
  // The base theme ends at position 29, so the new nodes must start with index 30 to match their
  // places. Each one lists the next, and 49 lists 50.
  for (int i = 30; i < 50; ++i) theme["nodes"].push_back({{"type", "GONode"}, {"index", i}, {"children", {i + 1}}});
  // Node 50 closes the ring by listing 30.
  theme["nodes"].push_back({{"type", "GONode"}, {"index", 50}, {"children", {30}}});
  // The message shows the first seven nodes, 30 to 36, then counts 37 to 49 as "13 more", and ends
  // with the last node and the start again: 7 + 13 + 1 = 21 nodes.
  EXPECT_EQ(messages(loadJson(theme)),
            std::vector<std::string>{"base.json: nodes[30]: its children lead back to it: 30 -> 31 -> 32 -> 33 -> "
                                     "34 -> 35 -> 36 -> ... (13 more) -> 50 -> 30"});
}

// Produces more faults than the loader lists, from several kinds of checks, so that the cap
// applies to their total and not to each kind.
TEST(ThemeFaults, ListStopsAtTheCapAndCountsTheRest) {
  json theme = theme_test::baseTheme();
  // The theme grows to 100 nodes below, but 99 still fits none of the positions 0 to 25.
  for (int i = 0; i < 26; ++i) theme["nodes"][i]["index"] = 99;  // 26 faults
  // 500 stays out of range even with the 100 nodes the theme has at the end.
  for (int i = 0; i < 26; ++i) theme["nodes"][i]["children"] = {500};  // 26 more
  // Starts at 27 because scale belongs to object nodes and 26 is a custom tag root. Each of the
  // three strings is a fault: 3 nodes x 3 parts = 9.
  for (int i = 27; i < 30; ++i) theme["nodes"][i]["scale"] = {"a", "b", "c"};  // 9 more
  // The indices match the positions here, so each of these 70 nodes has just one fault, the number
  // 0 where true or false is needed.
  for (int i = 30; i < 100; ++i) theme["nodes"].push_back({{"type", "GONode"}, {"index", i}, {"isStatic", 0}});
  const ThemeLoadResult result = loadJson(theme);
  // 26 + 26 + 9 + 70 = 131 faults: the first 100 are listed.
  ASSERT_EQ(result.faults.size(), theme_limits::kMaxFaults + 1);
  // The entry after the first 100 is a closing line that carries the count of the rest, 131 - 100
  // = 31. It takes a place in the list, hence the + 1 above.
  EXPECT_EQ(result.faults.back().message(), "base.json: and 31 more faults not listed");
  EXPECT_FALSE(result.ok());
}

}  // namespace

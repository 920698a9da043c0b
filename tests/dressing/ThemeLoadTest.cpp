// Loading a valid theme: the example of content/themes/README.md, split over
// a theme file, a custom tag file and a pattern file.
#include <gtest/gtest.h>

#include <algorithm>

#include "ThemeTestSupport.h"
#include "dressing/ThemeLoader.h"
#include "generation/TileType.h"

namespace {

using theme_test::exampleDir;

// Loads themes through loadTheme and loadThemeFromString and compares the result with values
// written out by hand. The first test reads the split example from disk and goes through its
// nodes, custom tags and patterns, and also records which templates the loader asks about. The
// second searches the README for the text of the example files, so the example, the README and the
// expected values here have to change together. The third takes the small base theme, applies one
// unusual change at a time and requires that it still loads.
const std::vector<std::int32_t> kRoomCorner = {1, 1, -1, 1, 2, -1, -1, -1, -1};

TEST(ThemeLoad, ExampleLoadsWithEveryField) {
  ThemeLoadOptions options;
  std::vector<std::string> asked;
  // Answers yes to every name, so no template counts as missing, and notes the name for the
  // comparison at the end of the test. The lambda holds asked by reference, so the vector must
  // outlive the load.
  options.templateExists = [&asked](const std::string& name) {
    asked.push_back(name);
    return true;
  };
  const ThemeLoadResult result = loadTheme(exampleDir() / "stone_dungeon.json", options);
  // Stops the test on failure, because the next line dereferences result.theme. The reference
  // taken there points into result, which must stay alive as long as theme is used.
  ASSERT_TRUE(result.ok()) << result.faultText();
  const LevelTheme& theme = *result.theme;
  ASSERT_EQ(theme.nodes.size(), 39u);

  // A node's index equals its position in the list, which is what lets children name nodes by
  // number. Positions 0 to 25 hold the tag roots, and custom roots and object nodes follow.
  for (int i = 0; i < 39; ++i) EXPECT_EQ(theme.node(i)->index, i);
  for (int t = 0; t < 26; ++t) EXPECT_TRUE(std::holds_alternative<TTNode>(theme.nodes[t])) << t;
  // A child listed twice is kept twice, in the listed order.
  EXPECT_EQ(theme.node(7)->children, (std::vector<std::int32_t>{31, 31}));
  // children is optional, and an empty optional never equals a vector, so this also proves that an
  // empty list stays a list. Null and absent both load as no value.
  EXPECT_EQ(theme.node(17)->children, std::vector<std::int32_t>{});  // empty list
  EXPECT_FALSE(theme.node(20)->children.has_value());                // null
  EXPECT_FALSE(theme.node(21)->children.has_value());                // absent

  // std::get throws if the node holds another type, so a wrong type fails the test here.
  const auto& torchRoot = std::get<CTTNode>(theme.nodes[26]);
  EXPECT_TRUE(torchRoot.isCustomTileTag);
  EXPECT_EQ(torchRoot.customTileTagIndex, 0);
  EXPECT_FALSE(torchRoot.clearPrevCustomTileTypes);
  EXPECT_EQ(torchRoot.children, std::vector<std::int32_t>{36});
  const auto& puddleRoot = std::get<CTTNode>(theme.nodes[37]);
  EXPECT_TRUE(puddleRoot.isCustomTileTag);  // left out in the file: implied by the type
  EXPECT_EQ(puddleRoot.customTileTagIndex, 1);
  EXPECT_TRUE(puddleRoot.clearPrevCustomTileTypes);

  // Node 31 gives every field a value other than its default.
  const GONode* crate = theme.goNode(31);
  // goNode returns a pointer, so the test stops here on null and does not dereference it below.
  ASSERT_NE(crate, nullptr);
  EXPECT_FALSE(crate->isCustomTileTag);
  EXPECT_EQ(crate->children, std::vector<std::int32_t>{});
  EXPECT_TRUE(crate->gameObjectTile);
  EXPECT_EQ(crate->tilePrefab, "Crate");
  EXPECT_FALSE(crate->addTileObject);
  EXPECT_FALSE(crate->alwaysPlace);
  EXPECT_EQ(crate->tileProbability, 0.5f);
  EXPECT_EQ(crate->position, eng::Vec3(-1.5f, 0, -1.5f));
  EXPECT_EQ(crate->rotation, eng::Vec3(0, 0, 0));
  // 0.8 has no exact binary form, so plain equality holds only if the loader arrives at the same
  // float as the literal 0.8f.
  EXPECT_EQ(crate->scale, eng::Vec3(0.8f, 0.8f, 0.8f));
  EXPECT_FALSE(crate->isStatic);
  EXPECT_FALSE(crate->placeSolitary);
  EXPECT_TRUE(crate->randomizeOffset);
  EXPECT_FALSE(crate->invertRotation);
  EXPECT_TRUE(crate->markOnCustomTileTypeMap);
  EXPECT_EQ(crate->customTilePattern, 16);
  EXPECT_EQ(crate->maxPosition, eng::Vec3(1.5f, 0, 1.5f));
  EXPECT_EQ(crate->maxRotation, eng::Vec3(0, 360, 0));
  EXPECT_EQ(crate->maxScale, eng::Vec3(1.2f, 1.2f, 1.2f));
  EXPECT_FALSE(crate->inheritParentOffset);

  // Fields left out keep the defaults of a new node.
  const GONode* wall = theme.goNode(28);
  ASSERT_NE(wall, nullptr);
  EXPECT_FALSE(wall->gameObjectTile);
  EXPECT_FALSE(wall->tilePrefab.has_value());
  EXPECT_EQ(wall->tileProbability, 1.0f);
  EXPECT_EQ(wall->position, eng::Vec3(0, 0, -0.25f));
  EXPECT_EQ(wall->scale, eng::Vec3(1, 1, 1));
  EXPECT_EQ(wall->maxScale, eng::Vec3(1, 1, 1));
  EXPECT_TRUE(wall->isStatic);
  EXPECT_TRUE(wall->placeSolitary);
  EXPECT_TRUE(theme.goNode(30)->invertRotation);
  EXPECT_TRUE(theme.goNode(30)->inheritParentOffset);
  EXPECT_EQ(theme.goNode(34)->customTilePattern, 495);
  EXPECT_TRUE(theme.goNode(38)->gameObjectTile);
  EXPECT_FALSE(theme.goNode(38)->tilePrefab.has_value());  // spawns nothing itself; allowed

  ASSERT_TRUE(theme.customTileTagFile.has_value());
  const CustomTileTags& tags = *theme.customTileTagFile;
  EXPECT_EQ(tags.customTitleTags, (std::vector<std::string>{"TorchCorner", "Puddle"}));
  // Guards the indexing below. The tag arrays run in parallel: entry 0 of each belongs to
  // TorchCorner, entry 1 to Puddle.
  ASSERT_EQ(tags.customTitleTagPatterns.size(), 2u);
  EXPECT_EQ(tags.customTitleTagPatterns[0]->dimension, 3);  // from patterns/room_corner.json
  EXPECT_EQ(tags.customTitleTagPatterns[0]->data, kRoomCorner);
  EXPECT_EQ(tags.customTitleTagPatterns[1]->dimension, 5);
  // The data holds dimension times dimension cells, 5 * 5 = 25 here and 9 for the pattern of
  // dimension 3. Cell 6 is 1 * 5 + 1, one step in from the first corner in both directions.
  EXPECT_EQ(tags.customTitleTagPatterns[1]->data->size(), 25u);
  EXPECT_EQ((*tags.customTitleTagPatterns[1]->data)[6], 2);
  ASSERT_EQ(tags.customTitleTagNegatingPatterns.size(), 2u);
  EXPECT_EQ((*tags.customTitleTagNegatingPatterns[0]->data)[4], 16384);
  // A tag without a negating pattern still takes up its place as an empty entry, so later entries
  // stay lined up with the names.
  EXPECT_FALSE(tags.customTitleTagNegatingPatterns[1].has_value());
  EXPECT_EQ(tags.checkFullRotation, (std::vector<bool>{true, false}));
  EXPECT_EQ(tags.spawnFullRotation, (std::vector<bool>{false, false}));
  EXPECT_EQ(tags.inConflict, (std::vector<bool>{false, true}));

  // Every named template was checked, and only those.
  std::sort(asked.begin(), asked.end());
  // unique removes only neighbouring repeats, hence the sort before it. A template asked about
  // several times counts once, so neither the number nor the order of the questions is fixed by
  // this test.
  asked.erase(std::unique(asked.begin(), asked.end()), asked.end());
  EXPECT_EQ(asked, (std::vector<std::string>{"Crate", "Door", "FloorTile", "Pillar", "StairsDown", "StairsUp",
                                             "Torch", "WallCracked", "WallPlain"}));
}

// The README shows the example files; they must not drift from the ones
// tested here.
TEST(ThemeLoad, ReadmeShowsTheTestedExample) {
  const std::string readme =
      theme_test::readText(std::filesystem::path(DG_TEST_DATA_DIR).parent_path().parent_path() / "content" /
                           "themes" / "README.md");
  // readText gives an empty string when the file cannot be opened, so a wrong path shows up here.
  ASSERT_FALSE(readme.empty());
  for (const char* file : {"stone_dungeon.json", "stone_dungeon.tags.json", "patterns/room_corner.json"}) {
    const std::string text = theme_test::readText(exampleDir() / file);
    // Needed because searching for an empty string succeeds at position 0, so an unreadable
    // example file would otherwise pass the check below. The files are read in binary mode, so
    // line endings have to match as well.
    ASSERT_FALSE(text.empty()) << file;
    EXPECT_NE(readme.find(text), std::string::npos) << file << " is not shown verbatim in the README";
  }
}

TEST(ThemeLoad, AcceptsWhatTheDrawingPassTolerates) {
  using nlohmann::json;
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*change)(json&);
  };
  // Each change touches one point of the base theme. Giving root 2 the children 29, 29, 27, for
  // example, shares 27 with root 0 and 29 with nodes 26 and 28, which is allowed because no node
  // leads back to itself.
  const Case cases[] = {
      {"custom tag index past the last tag (the root is skipped)",
       [](json& t) { t["nodes"][26]["customTileTagIndex"] = 7; }},
      {"no custom tag table with custom tag roots", [](json& t) { t["customTileTagFile"] = nullptr; }},
      {"custom tag table left out", [](json& t) { t.erase("customTileTagFile"); }},
      {"no tag names", [](json& t) { t["customTileTagFile"] = json::object(); }},
      {"tag arrays longer than the names",
       [](json& t) { t["customTileTagFile"]["inConflict"] = {false, true, true}; }},
      {"no test pattern and no negating pattern",
       [](json& t) {
         t["customTileTagFile"]["customTitleTagPatterns"][0] = nullptr;
         t["customTileTagFile"]["customTitleTagNegatingPatterns"][0] = nullptr;
       }},
      {"a pattern without data", [](json& t) { t["customTileTagFile"]["customTitleTagPatterns"][0]["data"] = nullptr; }},
      {"object node without template", [](json& t) { t["nodes"][29]["tilePrefab"] = nullptr; }},
      {"one node under two parents and twice under one", [](json& t) { t["nodes"][2]["children"] = {29, 29, 27}; }},
      {"object node nobody lists", [](json& t) {
         // The base theme has nodes 0 to 29, so the appended node lands at position 30 and its
         // index has to say the same.
         t["nodes"].push_back({{"type", "GONode"}, {"index", 30}});
       }},
      {"tag names given for the roots", [](json& t) {
         for (int i = 0; i < 26; ++i) t["nodes"][i]["tag"] = tileTagName(static_cast<TileTag>(i));
       }},
      {"an empty custom tag name", [](json& t) { t["customTileTagFile"]["customTitleTags"][0] = ""; }},
      {"a weight of zero", [](json& t) { t["nodes"][29]["tileProbability"] = 0; }},
      {"whole numbers given as integers for floats", [](json& t) { t["nodes"][29]["position"] = {1, -2, 3}; }},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case, so changes do not add up.
    json theme = theme_test::baseTheme();
    c.change(theme);
    // These options accept only Floor, Torch and Wall, so a case that names another template would
    // be refused for that reason.
    const ThemeLoadResult result = loadThemeFromString(theme.dump(), "base.json", theme_test::optionsWithTemplates());
    EXPECT_TRUE(result.ok()) << c.name << "\n" << result.faultText();
  }
}

}  // namespace

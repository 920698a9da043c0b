// writeTheme gives text that loads back into an equal theme.
#include <gtest/gtest.h>

#include <cfloat>
#include <limits>

#include "ThemeTestSupport.h"
#include "dressing/ThemeLoader.h"
#include "dressing/ThemeWriter.h"

namespace {

// Writes a theme to text with writeTheme, loads that text again and compares the two themes with
// ==. The tests feed this helper the example, a theme built in code with extreme values, and a
// theme without a custom tag table. Some also write the reloaded theme a second time, to show that
// the text is stable too. If the text does not load, the helper records a failure and returns an
// empty theme, so the caller carries on without dereferencing a missing one.
LevelTheme reload(const LevelTheme& theme) {
  const ThemeLoadResult result = loadThemeFromString(writeTheme(theme), "written.json");
  EXPECT_TRUE(result.ok()) << result.faultText();
  return result.ok() ? *result.theme : LevelTheme{};
}

TEST(ThemeRoundTrip, ExampleThemeSurvivesWriteAndLoad) {
  const ThemeLoadResult loaded = loadTheme(theme_test::exampleDir() / "stone_dungeon.json");
  ASSERT_TRUE(loaded.ok()) << loaded.faultText();
  const std::string written = writeTheme(*loaded.theme);
  const LevelTheme again = reload(*loaded.theme);
  EXPECT_EQ(again, *loaded.theme);
  EXPECT_EQ(writeTheme(again), written);
  // Floats are written in their shortest form.
  EXPECT_NE(written.find("\"scale\": [0.8, 0.8, 0.8]"), std::string::npos);
  EXPECT_NE(written.find("\"tag\": \"Hallway_Floor\""), std::string::npos);
}

// A theme built in code with values at the edges of every field type.
TEST(ThemeRoundTrip, EdgeValuesSurvive) {
  LevelTheme theme;
  // The roots take turns between three forms of children: t = 0 leaves the field untouched, t = 1
  // gets an empty list, t = 2 gets a list with a repeat, and so on.
  for (int t = 0; t < 26; ++t) {
    TTNode root;
    root.index = t;
    if (t % 3 == 1) root.children = std::vector<std::int32_t>{};
    if (t % 3 == 2) root.children = std::vector<std::int32_t>{28, 28, 27};
    theme.nodes.push_back(root);
  }
  CTTNode custom;
  custom.index = 26;
  // Far past the two tags defined below, which the loader accepts.
  custom.customTileTagIndex = std::numeric_limits<std::int32_t>::max();
  custom.clearPrevCustomTileTypes = true;
  custom.children = std::vector<std::int32_t>{27};
  theme.nodes.push_back(custom);

  GONode a;
  a.index = 27;
  a.gameObjectTile = true;
  a.tilePrefab = "Fackel \xc3\xbc \"quoted\" \\ \xf0\x9f\x94\xa5";  // UTF-8 and escapes
  a.addTileObject = true;
  a.alwaysPlace = true;
  a.tileProbability = 0.1f;
  a.position = {-0.0f, FLT_MIN, -FLT_MAX};
  // 1e-45f rounds to the smallest positive float, so the writer and loader must carry subnormal
  // values through.
  a.rotation = {1e-45f, 359.99998f, -720};
  a.scale = {FLT_MAX, 1.0f / 3.0f, 0};
  a.isStatic = false;
  a.placeSolitary = false;
  a.randomizeOffset = true;
  a.invertRotation = true;
  a.markOnCustomTileTypeMap = true;
  a.customTilePattern = std::numeric_limits<std::int32_t>::min();
  // 16777217 is 2^24 + 1, which a float cannot hold, so the stored value is already 16777216
  // before anything is written.
  a.maxPosition = {3.4e38f, 1e-38f, 16777217.0f};
  a.maxRotation = {90, 180.5f, 270.25f};
  a.maxScale = {2, 2, 2};
  a.inheritParentOffset = true;
  a.children = std::vector<std::int32_t>{28};
  theme.nodes.push_back(a);
  GONode b;  // all defaults
  b.index = 28;
  theme.nodes.push_back(b);

  CustomTileTags tags;
  tags.customTitleTags = {"A", "B"};
  CustomTitleTagPattern five;
  five.dimension = 5;
  // Called once dimension is set and before data is dereferenced. Cell 12 is the centre of the 5
  // by 5 grid.
  five.Init();
  (*five.data)[12] = std::numeric_limits<std::int32_t>::max();
  CustomTitleTagPattern empty;  // no data
  tags.customTitleTagPatterns = {five, std::nullopt, empty};  // longer than the names
  tags.customTitleTagNegatingPatterns = {std::nullopt, std::nullopt};
  tags.checkFullRotation = {true, false};
  tags.spawnFullRotation = {false, true};
  tags.inConflict = {true, false, true};
  theme.customTileTagFile = tags;

  const LevelTheme again = reload(theme);
  EXPECT_EQ(again, theme);
  // Minus zero equals plus zero under ==, so the comparison above would miss a lost sign.
  EXPECT_TRUE(std::signbit(again.goNode(27)->position.x));
  EXPECT_EQ(writeTheme(again), writeTheme(theme));
}

TEST(ThemeRoundTrip, NoCustomTagTableStaysNone) {
  const ThemeLoadResult loaded = loadThemeFromString(
      [] {
        auto theme = theme_test::baseTheme();
        theme["customTileTagFile"] = nullptr;
        return theme.dump();
      }(),
      "base.json");
  ASSERT_TRUE(loaded.ok()) << loaded.faultText();
  EXPECT_EQ(reload(*loaded.theme), *loaded.theme);
  // A table that is absent must not come back as an empty one.
  EXPECT_FALSE(reload(*loaded.theme).customTileTagFile.has_value());
}

}  // namespace

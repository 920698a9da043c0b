// Themes spread over several files: references are followed inside the
// theme's folder only, and faults name the file they are in.
#include <gtest/gtest.h>

#include "ThemeTestSupport.h"
#include "dressing/ThemeLimits.h"
#include "dressing/ThemeLoader.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using theme_test::messages;
using theme_test::TempDir;
using theme_test::writeText;

// The example theme copied into a temporary folder "themes", next to a file
// "outside.json" that lies outside it.
class ThemeFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    themes_ = dir_.path() / "themes";
    fs::create_directories(themes_);
    // The recursive copy brings the pattern subfolder along. Tests overwrite these copies, so the
    // example theme itself stays unchanged.
    fs::copy(theme_test::exampleDir(), themes_, fs::copy_options::recursive);
    // The outside file holds a valid tag file. A loader that followed a reference to it would find
    // nothing wrong with its content, so a refusal can come from its location alone.
    writeText(dir_.path() / "outside.json", theme_test::readText(themes_ / "stone_dungeon.tags.json"));
  }

  fs::path themeFile() const { return themes_ / "stone_dungeon.json"; }

  // Points the theme's customTileTagFile at reference and loads it.
  ThemeLoadResult loadWithTagFile(const json& reference) {
    json theme = json::parse(theme_test::readText(themeFile()));
    theme["customTileTagFile"] = reference;
    // Overwrites the theme in place. A later call replaces the same key again, so one test can try
    // many references without a new setup.
    writeText(themeFile(), theme.dump(2));
    return loadTheme(themeFile());
  }

  // Points the first test pattern of the tag file at reference and loads.
  ThemeLoadResult loadWithPatternFile(const json& reference) {
    json tags = json::parse(theme_test::readText(themes_ / "stone_dungeon.tags.json"));
    // Replaces one entry and leaves the other patterns as they are, so the expected faults can be
    // limited to this reference.
    tags["customTitleTagPatterns"][0] = reference;
    writeText(themes_ / "stone_dungeon.tags.json", tags.dump(2));
    return loadTheme(themeFile());
  }

  // GoogleTest builds a new fixture object for each test, so every test gets its own folder and
  // edited files do not carry over.
  TempDir dir_{"theme-test"};
  fs::path themes_;
};

TEST_F(ThemeFiles, ReferencesLeavingTheFolderAreRefused) {
  const std::string outside = (dir_.path() / "outside.json").string();
  // With this folder present, sub/../stone_dungeon.tags.json names an existing file inside the
  // theme's folder. It is still refused, which shows that the .. itself is the fault and not where
  // the path ends up.
  fs::create_directories(themes_ / "sub");
  fs::create_symlink(dir_.path() / "outside.json", themes_ / "link.json");
  // This link leads to the parent folder, so up/outside.json reaches the outside file without any
  // .. in its text.
  fs::create_directory_symlink(dir_.path(), themes_ / "up");
  struct Case {
    std::string reference;
    std::string rule;
  };
  // Messages escape the reference they quote: a single backslash is shown doubled and a newline as
  // \x0a, so a fault stays on one line.
  const Case cases[] = {
      {"../outside.json", "the file reference \"../outside.json\" leaves the theme's folder (..)"},
      {"sub/../../outside.json", "the file reference \"sub/../../outside.json\" leaves the theme's folder (..)"},
      {"sub/../stone_dungeon.tags.json",
       "the file reference \"sub/../stone_dungeon.tags.json\" leaves the theme's folder (..)"},
      {outside, "the file reference \"" + outside + "\" is absolute; give a path relative to the theme's folder"},
      {"/etc/passwd", "the file reference \"/etc/passwd\" is absolute; give a path relative to the theme's folder"},
      {"sub\\tags.json", "the file reference \"sub\\\\tags.json\" must use / as separator, not \\"},
      {"link.json", "the file reference \"link.json\" leads out of the theme's folder through a link"},
      {"up/outside.json", "the file reference \"up/outside.json\" leads out of the theme's folder through a link"},
      {"tags\n.json", "the file reference \"tags\\x0a.json\" holds a control character"},
      {"", "must not be empty"},
  };
  for (const Case& c : cases) {
    // The whole list is compared, so a refused reference has to give exactly one fault and no
    // further ones about the tags that were not loaded.
    EXPECT_EQ(messages(loadWithTagFile(c.reference)),
              std::vector<std::string>{"stone_dungeon.json: customTileTagFile: " + c.rule})
        << c.reference;
  }
}

TEST_F(ThemeFiles, MissingAndUnreadableReferencesAreNamed) {
  // The folder has to exist, or the second reference would be reported as missing instead of as
  // not a regular file.
  fs::create_directories(themes_ / "sub");
  EXPECT_EQ(messages(loadWithTagFile("missing.json")),
            std::vector<std::string>{
                "stone_dungeon.json: customTileTagFile: the referenced file \"missing.json\" does not exist"});
  // The quoted path has lost its leading ./ but keeps the trailing slash.
  EXPECT_EQ(messages(loadWithTagFile("./sub/")),
            std::vector<std::string>{
                "stone_dungeon.json: customTileTagFile: the referenced file \"sub/\" is not a regular file"});
}

TEST_F(ThemeFiles, LinksInsideTheFolderAreFollowed) {
  // The counterpart to the refused links: what counts is where a link ends, and this one ends
  // inside the theme's folder.
  fs::create_symlink(themes_ / "stone_dungeon.tags.json", themes_ / "tags_link.json");
  const ThemeLoadResult result = loadWithTagFile("./tags_link.json");
  EXPECT_TRUE(result.ok()) << result.faultText();
}

TEST_F(ThemeFiles, FaultsNameTheFileTheyAreIn) {
  // A fault in a pattern file is named once, however many tags share it; a
  // reference fault in the tag file names the tag file.
  json tags = json::parse(theme_test::readText(themes_ / "stone_dungeon.tags.json"));
  tags["customTitleTagPatterns"][1] = "patterns/room_corner.json";
  tags["customTitleTagNegatingPatterns"][1] = "../../outside.json";
  writeText(themes_ / "stone_dungeon.tags.json", tags.dump(2));
  // Three cells cannot fill a pattern of dimension 3, which needs nine.
  writeText(themes_ / "patterns" / "room_corner.json", R"({"dimension": 3, "data": [1, 2, 3]})");
  // One load reports both faults, so loading goes on after the first. The order is part of the
  // check, and the pattern file is named by its path relative to the theme's folder.
  EXPECT_EQ(messages(loadTheme(themeFile())),
            (std::vector<std::string>{
                "patterns/room_corner.json: data: has 3 cells; a pattern has 9 (3 x 3) or 25 (5 x 5)",
                "stone_dungeon.tags.json: customTitleTagNegatingPatterns[1]: the file reference "
                "\"../../outside.json\" leaves the theme's folder (..)"}));
}

TEST_F(ThemeFiles, BrokenPatternReferencesAreNamed) {
  EXPECT_EQ(messages(loadWithPatternFile("patterns/none.json")),
            std::vector<std::string>{"stone_dungeon.tags.json: customTitleTagPatterns[0]: the referenced file "
                                     "\"patterns/none.json\" does not exist"});
  // This path would end at x.json beside the theme's folder, where no such file exists. The
  // message is about the .. and not about a missing file, so the form of the reference is judged
  // first.
  EXPECT_EQ(messages(loadWithPatternFile("patterns/../../x.json")),
            std::vector<std::string>{"stone_dungeon.tags.json: customTitleTagPatterns[0]: the file reference "
                                     "\"patterns/../../x.json\" leaves the theme's folder (..)"});
  writeText(themes_ / "patterns" / "room_corner.json", "{\"dimension\": 3,");
  // The broken text is 16 characters long, so the parser stops at column 17, just past its end.
  // Unlike a bad reference, which is charged to the tag file, bad content is charged to the
  // pattern file. The wording after the prefix is the JSON library's own.
  EXPECT_EQ(messages(loadWithPatternFile("patterns/room_corner.json")),
            std::vector<std::string>{"patterns/room_corner.json: not valid JSON: parse error at line 1, column 17: "
                                     "syntax error while parsing object key - unexpected end of input; expected "
                                     "string literal"});
}

TEST_F(ThemeFiles, ThemeFileItselfMissingOrTooLarge) {
  const fs::path missing = themes_ / "nope.json";
  // The prefix is the bare file name, while the message quotes the full path that was passed in.
  EXPECT_EQ(messages(loadTheme(missing)),
            std::vector<std::string>{"nope.json: the theme file \"" + missing.string() + "\" does not exist"});

  const fs::path big = themes_ / "big.json";
  writeText(big, "{}");
  // One byte over the limit of 4 * 1024 * 1024 = 4194304. The expected message spells out both
  // numbers, so it has to change along with the limit.
  fs::resize_file(big, theme_limits::kMaxFileBytes + 1);  // sparse; costs no disk
  EXPECT_EQ(messages(loadTheme(big)),
            std::vector<std::string>{"big.json: the theme file \"" + big.string() + "\" is 4194305 bytes long; at "
                                     "most 4194304 are read"});
}

TEST_F(ThemeFiles, StringThemesFollowReferencesInTheGivenFolder) {
  ThemeLoadOptions options;
  // A theme given as a string has no folder of its own, so the one for its references has to be
  // passed in.
  options.referenceFolder = themes_;
  const ThemeLoadResult fromString =
      loadThemeFromString(theme_test::readText(themeFile()), "stone_dungeon.json", options);
  // Stops the test on a fault, since the next line dereferences the loaded theme.
  ASSERT_TRUE(fromString.ok()) << fromString.faultText();
  EXPECT_EQ(*fromString.theme, *loadTheme(themeFile()).theme);
}

}  // namespace

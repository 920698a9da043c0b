// The file format: odd keys and values round-trip through a re-opened store,
// hand-written files are read, and broken files are moved aside untouched.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>

#include "TempDir.h"
#include "engine/core/Log.h"
#include "engine/settings/SettingsStore.h"

namespace {
using eng::SettingsStore;
using settings_test::TempDir;
using namespace std::string_literals;

// The texts must differ from each other, since each serves as a key and a duplicate would
// overwrite an earlier entry. The s suffix keeps the bytes after the embedded NUL, which a plain
// literal would lose on conversion to std::string. The last text imitates two entries, so an
// unescaped newline would show up as an extra line in the file.
const std::vector<std::string> kOddTexts = {
    "plain",
    "",
    "with \"quotes\"",
    "a=b = c",
    "line\nbreak\r\nand CR\r",
    "tab\there\t",
    "back\\slash\\",
    "\\x41 not an escape",
    "# looks like a comment",
    " leading and trailing blanks ",
    "ünïcödé 鍵 🎮",
    "nul\0byte"s,
    "\x01\x1f\x7f controls",
    "\xff\xfe not utf-8",
    "\xc0\xaf overlong slash",
    "\xed\xa0\x80 surrogate",
    "\xe2\x82 truncated euro",
    "\xf4\x90\x80\x80 past U+10FFFF",
    "int \"x\" 1\nint \"y\" 2",
};

// Floats are compared by bit pattern because NaN never equals itself, while -0.0 == 0.0 would hide
// a lost sign.
std::uint32_t bits(float f) { return std::bit_cast<std::uint32_t>(f); }

TEST(SettingsFormat, OddKeysAndValuesRoundTripThroughTheFile) {
  const std::vector<std::int32_t> ints = {0, -1, 1, INT32_MIN, INT32_MAX};
  // Covers both zeros, the largest and smallest magnitudes, the infinities, and four NaNs that
  // differ only in sign or payload bits, which must survive too.
  const std::vector<float> floats = {
      0.0f, -0.0f, 0.1f, 1.0f / 3.0f, -2.5f, 16777217.0f, FLT_MAX, -FLT_MAX, FLT_MIN, FLT_TRUE_MIN,
      -FLT_TRUE_MIN, INFINITY, -INFINITY, std::bit_cast<float>(0x7FC00000u),
      std::bit_cast<float>(0xFFC00000u), std::bit_cast<float>(0x7F800001u),
      std::bit_cast<float>(0x7FC0BEEFu)};

  TempDir dir;
  {
    // The inner scope ends this store before the file is opened again, so the values checked below
    // come from disk.
    SettingsStore store(dir.path());
    // Each odd text is used once as a key and once as a value.
    for (std::size_t i = 0; i < kOddTexts.size(); ++i)
      store.setString(kOddTexts[i], kOddTexts[(i + 1) % kOddTexts.size()]);
    for (std::size_t i = 0; i < ints.size(); ++i) store.setInt("int " + std::to_string(i), ints[i]);
    for (std::size_t i = 0; i < floats.size(); ++i)
      store.setFloat("float " + std::to_string(i), floats[i]);
  }

  // Capturing starts before the store opens, because a complaint about the file would be logged
  // while it loads.
  eng::LogCapture log;
  SettingsStore reopened(dir.path());
  // The message after << is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
  for (std::size_t i = 0; i < kOddTexts.size(); ++i)
    EXPECT_EQ(reopened.getString(kOddTexts[i], "missing"), kOddTexts[(i + 1) % kOddTexts.size()])
        << "key #" << i;
  // The default 42 is not among the stored values, so a lost key cannot pass as a match.
  for (std::size_t i = 0; i < ints.size(); ++i)
    EXPECT_EQ(reopened.getInt("int " + std::to_string(i), 42), ints[i]);
  for (std::size_t i = 0; i < floats.size(); ++i)
    EXPECT_EQ(bits(reopened.getFloat("float " + std::to_string(i), 42.0f)), bits(floats[i]))
        << "float #" << i << " = " << floats[i];
  // 19 texts + 5 ints + 17 floats = 41 entries, with the empty string counting as a key of its
  // own.
  EXPECT_EQ(reopened.entries().size(), kOddTexts.size() + ints.size() + floats.size());

  // One line per entry, and no raw byte that would make the file invalid UTF-8.
  const std::string text = settings_test::readFile(reopened.filePath());
  std::size_t entryLines = 0;
  std::size_t start = 0;
  // Steps from newline to newline and counts the lines that do not start with '#'. A raw newline
  // inside a key or value would split its entry and make the count too high.
  for (std::size_t eol; (eol = text.find('\n', start)) != std::string::npos; start = eol + 1)
    if (text[start] != '#') ++entryLines;
  EXPECT_EQ(entryLines, reopened.entries().size());
  EXPECT_EQ(text.find('\0'), std::string::npos);
  EXPECT_EQ(text.find('\xff'), std::string::npos);
  // ED A0 begins an encoded surrogate, which is not valid UTF-8, so the writer has to escape it.
  EXPECT_EQ(text.find("\xed\xa0"), std::string::npos);
}

TEST(SettingsFormat, ReadsAHandWrittenFile) {
  TempDir dir;
  // Mixes CRLF and LF, blank lines, tabs, indentation and a plus sign. The \x escape takes exactly
  // two digits: \x69 is 'i' and the following 'e', also a hex digit, stays text, giving "Soldier".
  // The raw tab inside the string is accepted, unlike the raw \x01 in the broken cases below.
  settings_test::writeFile(dir.path() / "settings.txt",
                           "# my settings\r\n"
                           "\r\n"
                           "   \t\n"
                           "int\t\"LastLevel\"   +5\r\n"
                           "  float \"_SoundsValue\" 7.5e-1\n"
                           "float \"gone\" -inf\n"
                           "string \"CurrentSelectedCharacter\" \"Sold\\x69er\ttwo \\\"é\\\"\"\n"
                           "string \"empty\" \"\"");  // no final newline
  eng::LogCapture log;
  SettingsStore store(dir.path());
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(store.getInt("LastLevel"), 5);
  EXPECT_EQ(store.getFloat("_SoundsValue"), 0.75f);
  EXPECT_EQ(store.getFloat("gone"), -INFINITY);
  EXPECT_EQ(store.getString("CurrentSelectedCharacter"), "Soldier\ttwo \"é\"");
  EXPECT_TRUE(store.hasKey("empty"));
  // A stored empty string is a value, so the default is not used.
  EXPECT_EQ(store.getString("empty", "default"), "");
}

TEST(SettingsFormat, BrokenFileIsMovedAsideAndDefaultsApply) {
  struct Case {
    const char* name;
    // A std::string rather than a char pointer, because the binary case contains NUL bytes.
    std::string body;
  };
  // Several cases sit just past a limit: 2147483648 is INT32_MAX + 1, 1e39 exceeds FLT_MAX (about
  // 3.4e38), and 0x3F800000 is the bit pattern of 1.0, not of a NaN. "key twice" repeats the key
  // from the good first line with another type.
  const std::vector<Case> cases = {
      {"not a settings file", "this is not a settings file\n"},
      {"unknown type", "bool \"b\" true\n"},
      {"unquoted key", "int k 1\n"},
      {"unterminated string", "string \"k\" \"abc\n"},
      {"unknown escape", "string \"k\" \"\\q\"\n"},
      {"short hex escape", "string \"k\" \"\\x4\"\n"},
      {"raw control byte", "string \"k\" \"a\x01z\"\n"},
      {"int out of range", "int \"k\" 2147483648\n"},
      {"int with fraction", "int \"k\" 1.5\n"},
      {"float out of range", "float \"k\" 1e39\n"},
      {"float spelled out", "float \"k\" infinity\n"},
      {"nan bits of a number", "float \"k\" nan:0x3F800000\n"},
      {"text after the value", "int \"k\" 1 2\n"},
      {"missing value", "int \"k\"\n"},
      {"key twice", "float \"keep\" 2\n"},
      {"binary", "\x89PNG\r\n\x1a\n\0\0"s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string original = "int \"keep\" 7\n" + c.body;
    settings_test::writeFile(dir.path() / "settings.txt", original);

    eng::LogCapture log;
    SettingsStore store(dir.path());
    EXPECT_FALSE(store.hasKey("keep"));
    EXPECT_EQ(store.getInt("keep", -3), -3);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("moved aside")) << log.lines()[0];
    EXPECT_TRUE(log.contains("line 2")) << log.lines()[0];

    const auto aside = dir.filesStartingWith("settings.txt.broken-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(settings_test::readFile(dir.path() / aside[0]), original);
    // The file is moved, not copied, so nothing is left under the old name until the next write.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "settings.txt"));

    // The store works from scratch and never touches the moved file.
    store.setInt("fresh", 1);
    EXPECT_EQ(SettingsStore(dir.path()).getInt("fresh"), 1);
    EXPECT_EQ(settings_test::readFile(dir.path() / aside[0]), original);
  }
}

TEST(SettingsFormat, SecondBrokenFileGetsItsOwnName) {
  TempDir dir;
  eng::LogCapture log;
  settings_test::writeFile(dir.path() / "settings.txt", "first broken\n");
  { SettingsStore store(dir.path()); }
  settings_test::writeFile(dir.path() / "settings.txt", "second broken\n");
  { SettingsStore store(dir.path()); }
  const auto aside = dir.filesStartingWith("settings.txt.broken-");
  ASSERT_EQ(aside.size(), 2u);
  // Directory listing order is unspecified, so the contents are joined and searched instead of
  // compared one by one.
  std::string both;
  for (const auto& name : aside) both += settings_test::readFile(dir.path() / name);
  EXPECT_NE(both.find("first broken"), std::string::npos);
  EXPECT_NE(both.find("second broken"), std::string::npos);
}

TEST(SettingsFormat, UnreadableFileIsMovedAside) {
  TempDir dir;
  // A directory where the file should be cannot be read as a file.
  std::filesystem::create_directory(dir.path() / "settings.txt");
  eng::LogCapture log;
  SettingsStore store(dir.path());
  EXPECT_TRUE(log.contains("moved aside"));
  EXPECT_EQ(dir.filesStartingWith("settings.txt.broken-").size(), 1u);
  // Writing works again only because the directory was moved out of the way and the name is free.
  store.setInt("k", 1);
  EXPECT_EQ(SettingsStore(dir.path()).getInt("k"), 1);
}

}  // namespace

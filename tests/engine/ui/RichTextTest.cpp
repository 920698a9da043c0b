// Parsing of the labels' rich-text subset.
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"

namespace eng {
namespace {

const TextStyle kBase{false, false, {0, 0, 0, 1}, 14};

TextStyle with(bool b, bool i, Color c = kBase.color, float size = 14) { return {b, i, c, size}; }

struct Case {
  const char* input;
  std::vector<TextRun> expected;
};

TEST(RichText, ParsesTagsIntoRuns) {
  const Color red{1, 0, 0, 1};
  const Color half{1, 0, 0, 128.0f / 255.0f};
  const Case cases[] = {
      {"plain", {{"plain", kBase}}},
      {"<b>bold</b> plain", {{"bold", with(true, false)}, {" plain", kBase}}},
      {"<B>x</B>", {{"x", with(true, false)}}},
      {"a<i>b<b>c</b></i>d", {{"a", kBase}, {"b", with(false, true)}, {"c", with(true, true)}, {"d", kBase}}},
      // Improper nesting: each closing tag ends the latest tag of its kind.
      {"<b><i>x</b>y</i>", {{"x", with(true, true)}, {"y", with(false, true)}}},
      {"<color=#ff0000>r</color>", {{"r", with(false, false, red)}}},
      {"<color=red>r</color>", {{"r", with(false, false, red)}}},
      {"<color=\"#FF000080\">r</color>", {{"r", with(false, false, half)}}},
      {"<size=30>big</size>", {{"big", with(false, false, kBase.color, 30)}}},
      // Tags left open run to the end; empty runs vanish; equal neighbours merge.
      {"<b>open", {{"open", with(true, false)}}},
      {"<b></b>x<b></b>y", {{"xy", kBase}}},
      // Not ours, or malformed: shown as written.
      {"<u>x</u>", {{"<u>x</u>", kBase}}},
      {"a</b>c", {{"a</b>c", kBase}}},
      {"<color=#12345>x", {{"<color=#12345>x", kBase}}},
      {"<color=nope>x", {{"<color=nope>x", kBase}}},
      {"<size=-3>x", {{"<size=-3>x", kBase}}},
      {"<size=abc>x", {{"<size=abc>x", kBase}}},
      {"1 < 2 <b>y</b>", {{"1 < 2 ", kBase}, {"y", with(true, false)}}},
      {"<<b>x", {{"<", kBase}, {"x", with(true, false)}}},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(parseRichText(c.input, kBase), c.expected);
  }
}

TEST(RichText, PlainTextKeepsTags) {
  EXPECT_EQ(plainText("<b>x</b>", kBase), (std::vector<TextRun>{{"<b>x</b>", kBase}}));
}

}  // namespace
}  // namespace eng

#pragma once
// The rich-text subset of labels: <b>, <i>, <color=...>, <size=N> and their
// closing tags, nested in any order. Colours are #rrggbb, #rrggbbaa or a name
// (red, green, blue, white, black, yellow, cyan, magenta, grey/gray, orange,
// purple, brown, lime, navy, teal, olive, maroon, silver, aqua, fuchsia,
// darkblue, lightblue), optionally in quotes. Tag names are case-insensitive.
// Anything else that looks like a tag, a closing tag with no matching open
// one, or a tag with a bad value is shown as literal text. A closing tag
// ends the most recent open tag of its kind; tags left open run to the end.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vec.h"

namespace eng {

struct TextStyle {
  bool bold = false;
  bool italic = false;
  Color color{0.2f, 0.2f, 0.2f, 1};
  float size = 14;
  constexpr bool operator==(const TextStyle&) const = default;
};

struct TextRun {
  std::string text;
  TextStyle style;
  bool operator==(const TextRun&) const = default;
};

// Runs in reading order; neighbouring runs of equal style are merged and
// empty runs dropped.
std::vector<TextRun> parseRichText(std::string_view text, const TextStyle& base);
// The whole text as one run, tags and all.
std::vector<TextRun> plainText(std::string_view text, const TextStyle& base);
std::optional<Color> parseColor(std::string_view value);

}  // namespace eng

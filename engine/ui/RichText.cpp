/*
 * Splits marked-up text into styled runs in one scan from left to right. parseRichText keeps a
 * stack of open tags; applyTag changes it, and styleOf rebuilds the current style from the base
 * and what is still open. When a tag is accepted, the text before it is written out in the style
 * that held until then. A refused tag leaves the stack alone and stays in the pending text.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace eng {
namespace {

enum class Tag { Bold, Italic, Color, Size };

// An open tag; color has meaning for Tag::Color and size for Tag::Size.
struct Open {
  Tag tag;
  Color color;
  float size = 0;
};

std::string lower(std::string_view s) {
  std::string out(s);
  // std::tolower is undefined for negative values other than EOF, so the char goes through
  // unsigned char.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string_view unquote(std::string_view v) {
  // Both ends must carry the same quote mark; a single quote character is left as it is.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
  return v;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<float> parseSize(std::string_view v) {
  v = unquote(v);
  float f = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), f);
  // The whole value must be a number, so "12px" is refused. std::from_chars also accepts "inf" and
  // "nan", which the finite test turns away.
  if (ec != std::errc() || end != v.data() + v.size() || !std::isfinite(f) || f <= 0) return std::nullopt;
  return f;
}

void append(std::vector<TextRun>& runs, std::string_view text, const TextStyle& style) {
  if (text.empty()) return;
  // Joining equal styles makes "a<b></b>c" a single run "ac", since the empty bold part is dropped
  // above.
  if (!runs.empty() && runs.back().style == style)
    runs.back().text += text;
  else
    runs.push_back({std::string(text), style});
}

TextStyle styleOf(const TextStyle& base, const std::vector<Open>& stack) {
  TextStyle s = base;
  // Goes from the outermost tag to the innermost, so the latest open colour or size wins.
  for (const Open& o : stack) switch (o.tag) {
      case Tag::Bold: s.bold = true; break;
      case Tag::Italic: s.italic = true; break;
      case Tag::Color: s.color = o.color; break;
      case Tag::Size: s.size = o.size; break;
    }
  return s;
}

// Applies the tag between '<' and '>' to the stack; false when it is not one of ours.
bool applyTag(std::string_view body, std::vector<Open>& stack) {
  if (body.empty()) return false;
  if (body.front() == '/') {
    std::string name = lower(body.substr(1));
    Tag t;
    if (name == "b") t = Tag::Bold;
    else if (name == "i") t = Tag::Italic;
    else if (name == "color") t = Tag::Color;
    else if (name == "size") t = Tag::Size;
    else return false;
    // Searches from the newest tag down and removes just that entry: in "<b><i>x</b>y" the y is
    // still italic.
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
      if (it->tag == t) {
        // The base() of a reverse iterator points one past its element, so it is advanced first to
        // make erase hit the match itself.
        stack.erase(std::next(it).base());
        return true;
      }
    return false;
  }
  auto eq = body.find('=');
  std::string name = lower(body.substr(0, eq));
  // Bold and italic take no value, colour and size require one: "b=1" and "color" alone are both
  // refused.
  if (eq == std::string_view::npos) {
    if (name == "b") stack.push_back({Tag::Bold, {}});
    else if (name == "i") stack.push_back({Tag::Italic, {}});
    else return false;
    return true;
  }
  std::string_view value = body.substr(eq + 1);
  if (name == "color") {
    auto c = parseColor(value);
    if (!c) return false;
    stack.push_back({Tag::Color, *c});
    return true;
  }
  if (name == "size") {
    auto s = parseSize(value);
    if (!s) return false;
    stack.push_back({Tag::Size, {}, *s});
    return true;
  }
  return false;
}

}  // namespace

std::optional<Color> parseColor(std::string_view value) {
  value = unquote(value);
  if (value.empty()) return std::nullopt;
  if (value.front() == '#') {
    std::string_view hex = value.substr(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Alpha stays 1 when six digits are given.
    float ch[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < hex.size() / 2; ++i) {
      int hi = hexDigit(hex[2 * i]), lo = hexDigit(hex[2 * i + 1]);
      if (hi < 0 || lo < 0) return std::nullopt;
      // The digits "80" give 8 * 16 + 0 = 128, or about 0.502.
      ch[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{ch[0], ch[1], ch[2], ch[3]};
  }
  struct Named {
    const char* name;
    unsigned rgb;
  };
  static constexpr Named kNames[] = {
      {"red", 0xff0000}, {"green", 0x008000}, {"blue", 0x0000ff}, {"white", 0xffffff},
      {"black", 0x000000}, {"yellow", 0xffff00}, {"cyan", 0x00ffff}, {"magenta", 0xff00ff},
      {"grey", 0x808080}, {"gray", 0x808080}, {"orange", 0xffa500}, {"purple", 0x800080},
      {"brown", 0xa52a2a}, {"lime", 0x00ff00}, {"navy", 0x000080}, {"teal", 0x008080},
      {"olive", 0x808000}, {"maroon", 0x800000}, {"silver", 0xc0c0c0}, {"aqua", 0x00ffff},
      {"fuchsia", 0xff00ff}, {"darkblue", 0x0000a0}, {"lightblue", 0xadd8e6},
  };
  std::string n = lower(value);
  for (const Named& c : kNames)
    if (n == c.name)
      return Color{static_cast<float>((c.rgb >> 16) & 0xff) / 255.0f, static_cast<float>((c.rgb >> 8) & 0xff) / 255.0f,
                   static_cast<float>(c.rgb & 0xff) / 255.0f, 1};
  return std::nullopt;
}

std::vector<TextRun> parseRichText(std::string_view text, const TextStyle& base) {
  std::vector<TextRun> runs;
  std::vector<Open> stack;
  TextStyle style = base;
  std::size_t i = 0, literalStart = 0;
  while (i < text.size()) {
    if (text[i] != '<') {
      ++i;
      continue;
    }
    std::size_t close = text.find('>', i + 1);
    std::size_t nextOpen = text.find('<', i + 1);
    // In "1 < 2 <b>x</b>" another '<' comes before the first '>', so the first one is text and the
    // scan still finds the bold tag.
    if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close)) {
      ++i;  // a lone '<' is text
      continue;
    }
    std::vector<Open> trial = stack;
    if (!applyTag(text.substr(i + 1, close - i - 1), trial)) {
      // Steps over the '<' alone; literalStart doesn't move, so the refused tag is written out
      // later with the text around it.
      ++i;
      continue;
    }
    // Must come before the style is rebuilt, or the text ahead of the tag would take on its
    // effect.
    append(runs, text.substr(literalStart, i - literalStart), style);
    stack = std::move(trial);
    style = styleOf(base, stack);
    i = literalStart = close + 1;
  }
  // Writes what follows the last accepted tag, or the whole text if there was none.
  append(runs, text.substr(literalStart), style);
  return runs;
}

// Empty text gives an empty list, not one empty run.
std::vector<TextRun> plainText(std::string_view text, const TextStyle& base) {
  std::vector<TextRun> runs;
  append(runs, text, base);
  return runs;
}

}  // namespace eng

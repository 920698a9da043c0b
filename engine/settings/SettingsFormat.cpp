/*
 * Turns a settings map into the text of the settings file and back. Writing gives each entry one
 * line in key order: type, quoted key, value token. Parsing cuts the text at newlines and hands
 * each line to a LineReader, whose cursor only moves forward, so fields must be taken in the order
 * they stand. Quoting and LineReader::quoted are inverses, as are the float formatter and parser,
 * so a change to one side needs the matching change on the other. The first malformed line ends
 * the parse with an exception, and no partial map is returned.
 */
#include "engine/settings/SettingsFormat.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace eng {
namespace {

// The one NaN pattern spelled plain "nan". Writer and parser share it; a NaN with other bits
// carries them in its token.
constexpr std::uint32_t kCanonicalNanBits = 0x7FC00000u;

constexpr std::string_view kHeader =
    "# dungeon-action settings: one entry per line, <type> \"<key>\" <value>\n"
    "# Written by the game on every change; edit only while it is not running.\n";

// Length of the well-formed UTF-8 sequence starting at s[i], or 0 when the
// bytes there are not one (overlong forms, surrogates and code points past
// U+10FFFF count as ill-formed).
std::size_t utf8SequenceLength(std::string_view s, std::size_t i) {
  const auto c = static_cast<unsigned char>(s[i]);
  if (c < 0x80) return 1;
  std::size_t n;
  std::uint32_t cp;
  // 0xC0 and 0xC1 could only begin overlong forms, so starting at 0xC2 leaves two-byte sequences
  // in no need of a range check below.
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
    cp = c & 0x1Fu;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    cp = c & 0x0Fu;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    cp = c & 0x07u;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text is ill-formed; this also keeps the loop below inside
  // the view.
  if (i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0u) != 0x80u) return 0;
    // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    cp = (cp << 6) | (b & 0x3Fu);
  }
  if (n == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) return 0;
  if (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) return 0;
  return n;
}

// Writes exactly two digits, as the reader takes exactly two; a literal digit that follows is
// therefore never drawn into the escape.
void appendHexEscape(std::string& out, unsigned char c) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  out += "\\x";
  out += kDigits[c >> 4];
  out += kDigits[c & 0x0F];
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Bytes of the file as a message shows them: quoted with the file's escapes,
// so no control byte reaches a terminal and a NUL cannot cut the message
// short, and at most a few dozen of them.
std::string excerpt(std::string_view bytes) {
  // Counts raw bytes before escaping, so the quoted result can be up to four times as long. A
  // UTF-8 sequence split by the cut shows as \x escapes.
  constexpr std::size_t kMax = 32;
  if (bytes.size() <= kMax) return quoteSettingsText(bytes);
  return quoteSettingsText(bytes.substr(0, kMax)) + "...";
}

// Reads one line, field by field; every failure names the line.
class LineReader {
 public:
  // Keeps only a view: the text behind the line must outlive the reader and the views word()
  // returns.
  LineReader(std::string_view line, std::size_t number) : s_(line), number_(number) {}

  [[noreturn]] void fail(const std::string& reason) const { throw SettingsParseError(number_, reason); }

  void skipBlanks() {
    while (pos_ < s_.size() && isBlank(s_[pos_])) ++pos_;
  }
  bool atEnd() const { return pos_ >= s_.size(); }

  // A run of bytes up to the next blank or the end of the line.
  std::string_view word() {
    // The result is empty when the cursor is already at a blank or the end; the value parsers
    // reject an empty token.
    const std::size_t start = pos_;
    while (pos_ < s_.size() && !isBlank(s_[pos_])) ++pos_;
    return s_.substr(start, pos_ - start);
  }

  // Blanks, then a field; a field must be followed by a blank or the end.
  void separator(const char* what) {
    // word() and quoted() both stop at a blank or the end, so what fails here is a line that stops
    // early, such as "int" alone.
    if (atEnd() || !isBlank(s_[pos_])) fail(std::string("expected a blank before the ") + what);
    skipBlanks();
  }

  // Starts on the opening quote, returns the decoded bytes and leaves the cursor just past the
  // closing quote.
  std::string quoted(const char* what) {
    if (atEnd() || s_[pos_] != '"') fail(std::string("expected the ") + what + " in double quotes");
    ++pos_;
    std::string out;
    while (true) {
      if (atEnd()) fail(std::string("the ") + what + " has no closing quote");
      const char c = s_[pos_++];
      if (c == '"') break;
      const auto u = static_cast<unsigned char>(c);
      // A raw tab is accepted although the writer escapes it. Bytes from 0x80 up pass through
      // without a UTF-8 check.
      if ((u < 0x20 && c != '\t') || u == 0x7F)
        fail(std::string("raw control character in the ") + what + "; write it as an escape");
      if (c != '\\') {
        out += c;
        continue;
      }
      if (atEnd()) fail(std::string("the ") + what + " ends inside an escape");
      const char e = s_[pos_++];
      switch (e) {
        case '\\': out += '\\'; break;
        case '"': out += '"'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'x': {
          // The cursor is on the first digit here; each digit has its own bounds check, since the
          // line may end after either.
          const int hi = pos_ < s_.size() ? hexValue(s_[pos_]) : -1;
          const int lo = pos_ + 1 < s_.size() ? hexValue(s_[pos_ + 1]) : -1;
          if (hi < 0 || lo < 0) fail(std::string("\\x in the ") + what + " needs two hex digits");
          // For \x1F this is 1 * 16 + 15 = 31. \x00 gives a NUL byte, which std::string holds like
          // any other.
          out += static_cast<char>(hi * 16 + lo);
          pos_ += 2;
          break;
        }
        default: fail("unknown escape " + excerpt(std::string("\\") + e) + " in the " + what);
      }
    }
    if (!atEnd() && !isBlank(s_[pos_])) fail(std::string("text after the closing quote of the ") + what);
    return out;
  }

 private:
  std::string_view s_;
  std::size_t number_;
  std::size_t pos_ = 0;
};

std::int32_t parseInt(std::string_view token, const LineReader& r) {
  // from_chars does not accept a leading plus sign.
  if (token.starts_with('+')) token.remove_prefix(1);
  std::int32_t v = 0;
  const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), v);
  if (ec == std::errc::result_out_of_range) r.fail("int value out of the 32-bit range");
  // from_chars stops at the first byte it cannot use, so "12ab" parses as 12 and only the end
  // check rejects it.
  if (ec != std::errc() || end != token.data() + token.size() || token.empty())
    r.fail("int value is not a decimal integer");
  return v;
}

float parseFloat(std::string_view token, const LineReader& r) {
  if (token == "inf" || token == "+inf") return INFINITY;
  if (token == "-inf") return -INFINITY;
  if (token == "nan") return std::bit_cast<float>(kCanonicalNanBits);
  // Six characters of prefix and eight digits make 14. The prefix is skipped below because
  // from_chars takes no "0x".
  if (token.starts_with("nan:0x") && token.size() == 14) {
    std::uint32_t bits = 0;
    const char* first = token.data() + 6;
    const auto [end, ec] = std::from_chars(first, token.data() + token.size(), bits, 16);
    const float v = std::bit_cast<float>(bits);
    // The isnan test refuses bits that are no NaN, such as 7F800000, which is infinity.
    if (ec != std::errc() || end != token.data() + token.size() || !std::isnan(v))
      r.fail("float value: nan:0x needs the 8 hex digits of a NaN");
    return v;
  }
  // Only plain decimal notation; from_chars would also take spellings such as
  // "infinity" that the writer never produces.
  for (char c : token)
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
      r.fail("float value is not a decimal number, inf, -inf or nan");
  if (token.starts_with('+')) token.remove_prefix(1);
  float v = 0;
  const auto [end, ec] =
      std::from_chars(token.data(), token.data() + token.size(), v, std::chars_format::general);
  // For example 1e39, above the largest float of about 3.4e38.
  if (ec == std::errc::result_out_of_range) r.fail("float value out of the single-precision range");
  if (ec != std::errc() || end != token.data() + token.size() || token.empty())
    r.fail("float value is not a decimal number");
  return v;
}

}  // namespace

SettingsParseError::SettingsParseError(std::size_t line, const std::string& reason)
    : std::runtime_error("line " + std::to_string(line) + ": " + reason), line_(line) {}

std::string quoteSettingsText(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  // Each branch advances i itself; continue inside the switch goes on with this loop.
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    const auto u = static_cast<unsigned char>(c);
    switch (c) {
      case '\\': out += "\\\\"; ++i; continue;
      case '"': out += "\\\""; ++i; continue;
      case '\n': out += "\\n"; ++i; continue;
      case '\r': out += "\\r"; ++i; continue;
      case '\t': out += "\\t"; ++i; continue;
      default: break;
    }
    if (u < 0x20 || u == 0x7F) {
      appendHexEscape(out, u);
      ++i;
    } else if (u < 0x80) {
      out += c;
      ++i;
    } else if (const std::size_t n = utf8SequenceLength(text, i); n > 0) {
      // Well-formed multi-byte text is copied unescaped, so it stays readable in the file.
      out.append(text.substr(i, n));
      i += n;
    } else {
      appendHexEscape(out, u);  // a byte that is not UTF-8, kept exactly
      ++i;
    }
  }
  out += '"';
  return out;
}

std::string formatSettingsFloat(float value) {
  const auto bits = std::bit_cast<std::uint32_t>(value);
  if (std::isnan(value)) {
    if (bits == kCanonicalNanBits) return "nan";
    char buf[16];
    // 14 characters and the terminator fit the 16 bytes.
    std::snprintf(buf, sizeof buf, "nan:0x%08X", static_cast<unsigned>(bits));
    return buf;
  }
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  char buf[64];
  // Without a precision, to_chars gives the shortest text that reads back exactly: 0.1f becomes
  // "0.1".
  const auto result = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, result.ptr);
}

bool sameSettingValue(const SettingValue& a, const SettingValue& b) {
  if (a.index() != b.index()) return false;
  // Comparing floats with == would call 0.0 and -0.0 equal and a NaN unequal to itself. The index
  // check above guarantees that b holds a float too.
  if (const float* fa = std::get_if<float>(&a))
    return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(std::get<float>(b));
  return a == b;
}

std::string formatSettings(const SettingsMap& entries) {
  std::string out(kHeader);
  for (const auto& [key, value] : entries) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
      out += "int " + quoteSettingsText(key) + ' ' + std::to_string(*i);
    } else if (const auto* f = std::get_if<float>(&value)) {
      out += "float " + quoteSettingsText(key) + ' ' + formatSettingsFloat(*f);
    } else {
      out += "string " + quoteSettingsText(key) + ' ' + quoteSettingsText(std::get<std::string>(value));
    }
    out += '\n';
  }
  return out;
}

SettingsMap parseSettings(std::string_view text) {
  SettingsMap entries;
  std::size_t number = 0;
  while (!text.empty()) {
    const std::size_t eol = text.find('\n');
    std::string_view line = text.substr(0, eol);
    text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);
    // Counted before blank and comment lines are skipped, so the number in an error matches the
    // line in an editor.
    ++number;
    if (line.ends_with('\r')) line.remove_suffix(1);  // a file edited with CRLF line ends

    LineReader r(line, number);
    r.skipBlanks();
    if (r.atEnd()) continue;
    const std::string_view type = r.word();
    // A comment must be a line of its own; a '#' after a value is refused as trailing text.
    if (type.starts_with('#')) continue;
    if (type != "int" && type != "float" && type != "string")
      r.fail("unknown type " + excerpt(type) + " (expected int, float or string)");

    r.separator("key");
    std::string key = r.quoted("key");
    r.separator("value");
    SettingValue value;
    if (type == "string") {
      value = r.quoted("value");
    } else {
      const std::string_view token = r.word();
      if (type == "int")
        value = parseInt(token, r);
      else
        value = parseFloat(token, r);
    }
    r.skipBlanks();
    if (!r.atEnd()) r.fail("text after the value");
    // Keys are compared decoded, so "a" and "\x61" clash. Without this check emplace would
    // silently keep the first value.
    if (entries.contains(key)) r.fail("key " + quoteSettingsText(key) + " appears twice");
    entries.emplace(std::move(key), std::move(value));
  }
  return entries;
}

}  // namespace eng

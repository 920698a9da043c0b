/*
 * Checks numbers as text before CLI11 converts them. The two check functions do the work and
 * answer with a message, or with an empty string when the text passes; the validators wrap them
 * for use on options. The integer check also rewrites its argument, which integerRange relies on
 * when it parses the same text again against its own limits.
 */
#include "apps/cli/DecimalOptions.h"

#include <cctype>
#include <charconv>

namespace cli {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Digits from `i` on; returns how many.
std::size_t digitsAt(const std::string& s, std::size_t i) {
  std::size_t n = 0;
  while (i + n < s.size() && isDigit(s[i + n])) ++n;
  return n;
}

}  // namespace

std::string checkDecimalInteger(std::string& text) {
  if (text.empty()) return "needs a value";
  // A sign alone gives n == 0 below and is refused, as is anything after the digits.
  std::size_t i = text[0] == '-' || text[0] == '+' ? 1 : 0;
  const std::size_t n = digitsAt(text, i);
  if (n == 0 || i + n != text.size()) return "must be a whole decimal number, not '" + text + "'";
  // Leading zeros would make CLI11 read the number as octal.
  std::size_t first = i;
  while (first + 1 < text.size() && text[first] == '0') ++first;
  // Minus zero loses its sign: "-000" becomes "0", while "-007" becomes "-7". A plus is dropped
  // too, as std::from_chars would not accept it.
  const bool negative = text[0] == '-' && text.compare(first, std::string::npos, "0") != 0;
  text = (negative ? "-" : "") + text.substr(first);
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The digits are known to be good by now, so this catches overflow, as with 2147483648.
  if (ec != std::errc() || end != text.data() + text.size())
    return "must lie between -2147483648 and 2147483647, not " + text;
  return {};
}

std::string checkDecimalNumber(const std::string& text) {
  if (text.empty()) return "needs a value";
  std::size_t i = text[0] == '-' || text[0] == '+' ? 1 : 0;
  const std::size_t whole = digitsAt(text, i);
  i += whole;
  std::size_t fraction = 0;
  if (i < text.size() && text[i] == '.') {
    fraction = digitsAt(text, i + 1);
    i += 1 + fraction;
  }
  // One digit on either side of the point is enough: "5." and ".5" pass, "." does not.
  bool ok = whole + fraction > 0;
  if (ok && i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '-' || text[j] == '+')) ++j;
    const std::size_t exponent = digitsAt(text, j);
    // An exponent mark needs digits after it, so "1e" and "1e+" are refused.
    ok = exponent > 0;
    i = j + exponent;
  }
  if (!ok || i != text.size()) return "must be a decimal number, not '" + text + "'";
  return {};
}

CLI::Validator decimalInteger() {
  return CLI::Validator([](std::string& text) { return checkDecimalInteger(text); }, "");
}

CLI::Validator decimalNumber() {
  return CLI::Validator([](std::string& text) { return checkDecimalNumber(text); }, "");
}

CLI::Validator integerRange(long long min, long long max) {
  const std::string range = std::to_string(min) + ".." + std::to_string(max);
  return CLI::Validator(
      [min, max](std::string& text) -> std::string {
        // This must come first: it leaves "+020" as "20", which from_chars can read.
        if (std::string e = checkDecimalInteger(text); !e.empty()) return e;
        long long v = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        if (ec != std::errc() || end != text.data() + text.size() || v < min || v > max)
          return "must lie between " + std::to_string(min) + " and " + std::to_string(max) + ", not " + text;
        return {};
      },
      range);
}

}  // namespace cli

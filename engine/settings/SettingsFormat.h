#pragma once
// Reading and writing the text of the settings file. The format is described
// at the top of engine/settings/SettingsStore.h.
#include <cstddef>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace eng {

// One stored value: exactly one of a 32-bit int, a single-precision float or
// a byte string.
using SettingValue = std::variant<std::int32_t, float, std::string>;
using SettingsMap = std::map<std::string, SettingValue, std::less<>>;

// A settings text that does not follow the format; `line` is 1-based.
class SettingsParseError : public std::runtime_error {
 public:
  SettingsParseError(std::size_t line, const std::string& reason);
  std::size_t line() const { return line_; }

 private:
  std::size_t line_;
};

// The whole file text for `entries`, sorted by key, with a header comment.
std::string formatSettings(const SettingsMap& entries);

// The entries of a file text. Throws SettingsParseError on the first line
// that does not follow the format, including a key given twice.
SettingsMap parseSettings(std::string_view text);

// `text` in double quotes with the file's escapes: what a key looks like in
// the file, and in error messages.
std::string quoteSettingsText(std::string_view text);

// A float's token in the file: shortest decimal that reads back to the same
// bits, or inf, -inf, nan, nan:0xXXXXXXXX.
std::string formatSettingsFloat(float value);

// Two values are the same when they have the same type and, for floats, the
// same bits (so -0.0 differs from 0.0 and a NaN equals itself).
bool sameSettingValue(const SettingValue& a, const SettingValue& b);

}  // namespace eng

#pragma once
// Numbers on the command line, as the programs take them: decimal only.
// CLI11 on its own reads "020" as octal 16 and "0x10" as 16, and an empty
// value as 0; these checks run before its conversion, refuse what is not
// plain decimal (naming the option, as CLI11 does for every check) and leave
// the text in a form CLI11 reads as decimal.
#include <CLI/CLI.hpp>

#include <string>

namespace cli {

// A whole 32-bit number: an optional sign and decimal digits; leading zeros
// count for nothing ("020" is twenty). Add it with transform(), which lets
// it leave the text in its plain form, not with check().
CLI::Validator decimalInteger();

// A number in decimal notation: digits with an optional fraction and
// exponent ("12", "0.5", "1e2"); no hexadecimal, no inf or nan.
CLI::Validator decimalNumber();

// A whole number from `min` to `max`, both included, with a short message
// (also added with transform()).
CLI::Validator integerRange(long long min, long long max);

// What the validators say of `text`, or an empty string when they take it
// (tests use these without a command line).
std::string checkDecimalInteger(std::string& text);
std::string checkDecimalNumber(const std::string& text);

}  // namespace cli

// Numbers on the command line are decimal: what is taken, in which plain
// form it is handed to CLI11, and what is refused.
#include <gtest/gtest.h>

#include "apps/cli/DecimalOptions.h"

namespace {

TEST(DecimalOptions, WholeNumbers) {
  struct Case {
    const char* text;
    const char* becomes;  // nullptr: refused
  };
  const Case cases[] = {
      {"20", "20"},   {"020", "20"},  {"08", "8"},        {"+7", "7"},          {"-020", "-20"},
      {"-0", "0"},    {"000", "0"},   {"2147483647", "2147483647"}, {"-2147483648", "-2147483648"},
      {"", nullptr},  {"-", nullptr}, {"0x10", nullptr},  {"1e3", nullptr},     {"1.0", nullptr},
      {" 5", nullptr}, {"5 ", nullptr}, {"2147483648", nullptr}, {"0b11", nullptr},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    const std::string error = cli::checkDecimalInteger(text);
    if (c.becomes) {
      EXPECT_EQ(error, "") << c.text;
      EXPECT_EQ(text, c.becomes) << c.text;
    } else {
      EXPECT_NE(error, "") << "'" << c.text << "' was taken";
    }
  }
}

TEST(DecimalOptions, DecimalNumbers) {
  for (const char* taken : {"25", "025", "0.5", ".5", "5.", "-1.5", "+2", "1e2", "1E-2", "12.5e+1"})
    EXPECT_EQ(cli::checkDecimalNumber(taken), "") << taken;
  for (const char* refused : {"", ".", "-", "e5", "1e", "1e+", "0x10", "0x1p3", "inf", "nan", "1,5", "5 "})
    EXPECT_NE(cli::checkDecimalNumber(refused), "") << "'" << refused << "' was taken";
}

}  // namespace

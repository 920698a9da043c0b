// A fixed corpus of mutated settings files fed to the fuzz target's body, so
// that the parser's promises are checked under every compiler and sanitizer.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "fuzz/SettingsParserFuzz.h"

namespace {
bool run(const std::string& s) {
  return fuzzSettingsParserOnce(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
}

const std::string kValid =
    "# settings\n"
    "float \"_BrightnessValue\" 1.25\n"
    "string \"CurrentSelectedCharacter\" \"Soldier \\\"3\\\"\\n\\x01\"\n"
    "int \"LastLevel\" 7\n"
    "float \"nan\" nan:0x7fc00001\n"
    "float \"neg\" -0\n"
    "int \"min\" -2147483648\n"
    "float \"inf\" -inf\n";
}  // namespace

TEST(SettingsFuzzCorpus, MutationsNeverBreakThePromises) {
  ASSERT_TRUE(run(kValid));
  int parsed = 0, total = 0;
  // Every truncation.
  for (std::size_t n = 0; n <= kValid.size(); ++n, ++total) parsed += run(kValid.substr(0, n));
  // Byte flips and insertions at every position, with bytes that matter to the format.
  const unsigned char bytes[] = {'"', '\\', '\n', '\r', ' ', '#', 'x', '0', '9', '-', '.', 'e', 0, 0x7f, 0x80, 0xff};
  for (std::size_t i = 0; i < kValid.size(); ++i)
    for (unsigned char b : bytes) {
      std::string flipped = kValid, inserted = kValid;
      flipped[i] = static_cast<char>(b);
      inserted.insert(inserted.begin() + static_cast<std::ptrdiff_t>(i), static_cast<char>(b));
      parsed += run(flipped) + run(inserted);
      total += 2;
    }
  // Random splices of the valid text's lines, and random bytes.
  eng::Random rng(99);
  for (int k = 0; k < 2000; ++k, ++total) {
    std::string s;
    const int pieces = rng.range(1, 6);
    for (int p = 0; p < pieces; ++p) {
      const int a = rng.range(0, static_cast<int>(kValid.size()));
      const int len = rng.range(0, 40);
      s += kValid.substr(static_cast<std::size_t>(a), static_cast<std::size_t>(len));
      if (rng.value() < 0.3f) s += static_cast<char>(rng.range(0, 256));
    }
    parsed += run(s);
  }
  // Both outcomes occur, so the corpus reaches past the first error.
  EXPECT_GT(parsed, 0);
  EXPECT_LT(parsed, total);
}

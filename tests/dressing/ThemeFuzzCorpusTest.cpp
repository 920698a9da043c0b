// Runs the theme loader's fuzz entry over a fixed corpus of mutated themes,
// so the promises the fuzz target checks (no crash, faults exactly when
// refused, printable messages, round trip) are kept in every build, also
// where libFuzzer is not available.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "ThemeTestSupport.h"
#include "dressing/ThemeLimits.h"
#include "dressing/ThemeLoader.h"
#include "dressing/ThemeWriter.h"
#include "fuzz/ThemeLoaderFuzz.h"

namespace {

using nlohmann::json;

struct Tally {
  int loaded = 0;
  int refused = 0;
};

void feed(const std::string& input, Tally& tally) {
  const bool loaded = fuzzThemeLoaderOnce(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
  (loaded ? tally.loaded : tally.refused)++;
}

// Every JSON pointer into a document, containers included.
void collectPointers(const json& value, const json::json_pointer& at, std::vector<json::json_pointer>& out) {
  out.push_back(at);
  if (value.is_object()) {
    for (const auto& [key, child] : value.items()) collectPointers(child, at / key, out);
  } else if (value.is_array()) {
    for (std::size_t i = 0; i < value.size(); ++i) collectPointers(value[i], at / i, out);
  }
}

std::vector<std::string> seeds() {
  const ThemeLoadResult example = loadTheme(theme_test::exampleDir() / "stone_dungeon.json");
  EXPECT_TRUE(example.ok()) << example.faultText();
  return {theme_test::baseTheme().dump(), example.ok() ? writeTheme(*example.theme) : std::string()};
}

TEST(ThemeFuzzCorpus, TruncationsAndByteFlips) {
  Tally tally;
  std::mt19937 random(20240611u);  // fixed: the corpus is the same in every run
  for (const std::string& seed : seeds()) {
    feed(seed, tally);
    for (std::size_t cut = 0; cut < seed.size(); cut += 1 + seed.size() / 400) feed(seed.substr(0, cut), tally);
    for (int i = 0; i < 800; ++i) {
      std::string mutated = seed;
      const int flips = 1 + static_cast<int>(random() % 3);
      for (int f = 0; f < flips; ++f) {
        mutated[random() % mutated.size()] = static_cast<char>(random() % 256);
      }
      feed(mutated, tally);
    }
  }
  EXPECT_GT(tally.loaded, 0);
  EXPECT_GT(tally.refused, 0);
}

TEST(ThemeFuzzCorpus, EveryValueSwappedForOtherTypes) {
  const json replacements[] = {nullptr, true, -1, 2147483648LL, 1.5, "missingOne", "../up.json", json::array(),
                               json::object()};
  Tally tally;
  const json base = theme_test::baseTheme();
  std::vector<json::json_pointer> pointers;
  collectPointers(base, json::json_pointer(), pointers);
  for (const auto& pointer : pointers) {
    for (const json& replacement : replacements) {
      json mutated = base;
      if (pointer.empty()) {
        mutated = replacement;
      } else {
        mutated[pointer] = replacement;
      }
      feed(mutated.dump(), tally);
    }
    if (!pointer.empty()) {  // and the value removed
      json mutated = base;
      mutated[pointer.parent_pointer()].is_object() ? (void)mutated[pointer.parent_pointer()].erase(pointer.back())
                                                    : mutated[pointer.parent_pointer()].erase(std::stoul(pointer.back()));
      feed(mutated.dump(), tally);
    }
  }
  EXPECT_GT(tally.loaded, 0);
  EXPECT_GT(tally.refused, 0);
}

TEST(ThemeFuzzCorpus, HostileInputs) {
  Tally tally;
  const std::string base = theme_test::baseTheme().dump();
  std::string longChildren = base;
  longChildren.replace(longChildren.find("\"children\":[27]"), 15,
                       "\"children\":[" + std::string(200000, '9') + "]");
  // A chain through 16354 object nodes, each also listing the first: one
  // cycle per node, each as long as the chain so far.
  json head = theme_test::baseTheme();
  const std::string nodes = head["nodes"].dump();
  head.erase("nodes");
  std::string chain = head.dump();
  chain.pop_back();
  chain += ",\"nodes\":" + nodes.substr(0, nodes.size() - 1);
  for (int i = 30; i < 16384; ++i) {
    chain += ",{\"type\":\"GONode\",\"index\":" + std::to_string(i) + ",\"children\":[" +
             std::to_string(i + 1 < 16384 ? i + 1 : 30) + ",30]}";
  }
  chain += "]}";
  const ThemeLoadResult chainResult = loadThemeFromString(chain);
  ASSERT_EQ(chainResult.faults.size(), theme_limits::kMaxFaults + 1);
  EXPECT_EQ(chainResult.faults[0].message(),
            "theme.json: nodes[30]: its children lead back to it: 30 -> 31 -> 32 -> 33 -> 34 -> 35 -> 36 -> ... "
            "(16346 more) -> 16383 -> 30");
  const std::string inputs[] = {
      chain,
      std::string(theme_limits::kMaxFileBytes + 1, ' '),
      std::string(200000, '['),
      std::string(200000, '{'),
      "{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + "}",
      std::string("\xef\xbb\xbf") + base,                   // byte order mark
      std::string("{\"version\":1,\"nodes\":[\"\xc0\xaf\"]}"),  // overlong UTF-8
      std::string("{\"version\":1,\"x\xed\xa0\x80\":1}"),     // surrogate in a key
      std::string("{\"version\":1,\"\\u0000\\u001f\":1}"),
      std::string("{\"version\":1}\0garbage", 22),
      "{\"version\":-0,\"nodes\":[]}",
      "{\"version\":1e-400}",
      "{\"version\":123456789012345678901234567890}",
      "{\"version\":1,\"nodes\":null,\"customTileTagFile\":\"/dev/zero\"}",
      longChildren,
  };
  for (const std::string& input : inputs) feed(input, tally);
  EXPECT_EQ(tally.refused, static_cast<int>(std::size(inputs)) - 1);  // the BOM theme loads
}

}  // namespace

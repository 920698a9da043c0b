// The configuration file: the shipped one loads; broken ones are refused
// with the node and the rule; a refused file leaves the identifiers empty.
#include <gtest/gtest.h>

#include "content/GameConfig.h"
#include "content/GameTheme.h"
#include "engine/ads/Advertising.h"

namespace {

// Loads the configuration once from the content directory and then from literal texts, each wrong
// in its own way. A good load has a config to read, and a refused one has a list of faults
// instead. The broken texts stand in a table beside the fault each must give, and one loop goes
// through them.
TEST(GameConfig, TheShippedFileHoldsTwoValidIdentifiers) {
  content::GameConfigResult r = content::loadGameConfig(content::contentDir() / "config.json");
  ASSERT_TRUE(r.ok()) << content::faultText(r.faults);
  EXPECT_TRUE(eng::ads::isValidGameId(r.config->splashAdsGameId));
  EXPECT_TRUE(eng::ads::isValidGameId(r.config->adsGameId));
  // A single identifier copied into both fields would pass the two checks above, so the pair is
  // compared as well.
  EXPECT_NE(r.config->splashAdsGameId, r.config->adsGameId);
}

TEST(GameConfig, BrokenFilesAreRefusedWithTheNodeAndTheRule) {
  struct Case {
    const char* text;
    const char* fault;
  };
  // The first text has six digits where seven are needed; the second has seven, but as a JSON
  // number and not a string.
  const Case cases[] = {
      {R"({"version": 1, "ads": {"splashGameId": "123456", "gameId": "7654321"}})",
       "config.json: ads.splashGameId: is \"123456\"; a game identifier is seven decimal digits"},
      {R"({"version": 1, "ads": {"splashGameId": "1234567", "gameId": 7654321}})",
       "config.json: ads.gameId: must be a string, not a number"},
      {R"({"version": 1, "ads": {"splashGameId": "1234567"}})", "config.json: ads.gameId: is missing"},
      {R"({"version": 1})", "config.json: ads: is missing"},
      {R"({"version": 2, "ads": {"splashGameId": "1234567", "gameId": "7654321"}})",
       "config.json: version: is 2; this game reads version 1"},
      {R"({"version": 1, "ads": {"splashGameId": "1234567", "gameId": "7654321", "key": "x"}})",
       "config.json: ads: unknown field \"key\""},
      {R"({"version": 1, "ads": )", "config.json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    content::GameConfigResult r = content::loadGameConfigFromString(c.text);
    EXPECT_FALSE(r.ok());
    ASSERT_FALSE(r.faults.empty());
    // The expected text only has to occur somewhere in the joined faults, so the truncated JSON of
    // the last case can ask for just the file name.
    EXPECT_NE(content::faultText(r.faults).find(c.fault), std::string::npos) << content::faultText(r.faults);
  }
}

}  // namespace

#pragma once
// The game's configuration file, content/config.json: the two advertising
// game identifiers (seven decimal digits each).
//
//   { "version": 1,
//     "ads": { "splashGameId": "1234567", "gameId": "7654321" } }
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/DataFile.h"

namespace content {

struct GameConfig {
  std::string splashAdsGameId;  // the splash scene's advertisement
  std::string adsGameId;        // every other advertisement
};

struct GameConfigResult {
  std::optional<GameConfig> config;  // present exactly when faults is empty
  std::vector<DataFault> faults;
  bool ok() const { return config.has_value(); }
};

GameConfigResult loadGameConfig(const std::filesystem::path& file);
GameConfigResult loadGameConfigFromString(std::string_view text, const std::string& fileName = "config.json");

// Loads <content>/config.json and hands its values to the scripts. A refused
// file is logged with its faults; the identifiers then stay empty, and the
// advertising service refuses every show with a log line.
void applyGameConfig();

}  // namespace content

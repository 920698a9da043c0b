#include "content/GameConfig.h"

#include "content/GameTheme.h"
#include "engine/ads/Advertising.h"
#include "engine/core/Log.h"
#include "progress/AdsIdentifiers.h"

namespace content {
namespace {

using theme_json::Json;
using theme_json::ObjectReader;

void readGameId(ObjectReader& ads, std::string_view key, std::string& out) {
  const Json* v = ads.get(key);
  if (!v) {
    ads.fault(key, "is missing");
    return;
  }
  std::string id;
  if (!theme_json::readName(*v, ads.where(), ads.pathOf(key), id, true)) return;
  if (!eng::ads::isValidGameId(id)) {
    ads.fault(key, "is " + theme_json::quote(id) + "; a game identifier is seven decimal digits");
    return;
  }
  out = id;
}

GameConfigResult read(const std::optional<Json>& doc, const std::string& fileName, theme_json::FaultList& faults) {
  GameConfigResult r;
  GameConfig config;
  if (doc) {
    theme_json::Where where{fileName, faults};
    ObjectReader root(*doc, where, "", "the configuration");
    if (root.valid()) {
      checkVersion(root, 1);
      if (const Json* a = root.get("ads")) {
        ObjectReader ads(*a, where, root.pathOf("ads"), "the advertising settings");
        if (ads.valid()) {
          readGameId(ads, "splashGameId", config.splashAdsGameId);
          readGameId(ads, "gameId", config.adsGameId);
          ads.finish();
        }
      } else {
        root.fault("ads", "is missing");
      }
      root.finish();
    }
  }
  r.faults = faults.take(fileName);
  if (r.faults.empty()) r.config = config;
  return r;
}

}  // namespace

GameConfigResult loadGameConfig(const std::filesystem::path& file) {
  theme_json::FaultList faults;
  const std::string name = file.string();
  return read(readDataFile(file, name, faults), name, faults);
}

GameConfigResult loadGameConfigFromString(std::string_view text, const std::string& fileName) {
  theme_json::FaultList faults;
  return read(parseDataText(text, fileName, faults), fileName, faults);
}

void applyGameConfig() {
  GameConfigResult r = loadGameConfig(contentDir() / "config.json");
  if (!r.ok()) {
    eng::logLine("The configuration is refused:\n" + faultText(r.faults));
    adsIdentifiers() = {};
    return;
  }
  adsIdentifiers() = {r.config->splashAdsGameId, r.config->adsGameId};
}

}  // namespace content

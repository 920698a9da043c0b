/*
 * Sets up the advertising service at start and shows either placement on request; only the
 * rewarded one passes a callback, through which the result returns and the coins are granted.
 */
#include "progress/AdsManger.h"

#include "engine/core/Log.h"
#include "engine/settings/Settings.h"
#include "progress/AdsIdentifiers.h"

const std::string& AdsManger::gameId() { return adsIdentifiers().main; }

void AdsManger::start() { eng::ads::initialize(gameId(), false); }

void AdsManger::ShowInterstitial() { eng::ads::show("video"); }

void AdsManger::showRewardedAds() {
  eng::ads::ShowOptions options;
  options.resultCallback = &AdsManger::handleShowResult;
  eng::ads::show("rewardedVideo", std::move(options));
}

void AdsManger::handleShowResult(eng::ads::ShowResult result) {
  switch (result) {
    case eng::ads::ShowResult::Failed:
      eng::logLine("ad faild !");
      break;
    case eng::ads::ShowResult::Skipped:
      eng::logLine("ad skipped !");
      break;
    case eng::ads::ShowResult::Finished: {
      eng::logLine("give the player his reward");
      auto& store = eng::settings();
      // A missing balance counts as 0, so a first reward stores 10, and a balance of 35 becomes
      // 45. The other results leave it untouched.
      store.setInt("coins", store.getInt("coins", 0) + 10);
      break;
    }
  }
}

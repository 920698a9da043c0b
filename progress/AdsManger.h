#pragma once
// The advertisement manager behind the menu's ad buttons: an interstitial
// ("video") and a rewarded video ("rewardedVideo") whose finished showing
// adds 10 coins to the stored balance.
#include <string>

#include "engine/ads/Advertising.h"
#include "engine/core/Behaviour.h"

class AdsManger : public eng::Behaviour {
 public:
  // The main game identifier, which the level buttons use as well.
  static const std::string& gameId();

  void start() override;
  void ShowInterstitial();
  void showRewardedAds();
  // Logs the result; a finished video adds 10 to "coins". It reads and
  // writes only the settings store, so a result that arrives after the
  // manager's scene has gone is still granted.
  static void handleShowResult(eng::ads::ShowResult result);
};

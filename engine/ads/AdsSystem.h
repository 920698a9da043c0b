#pragma once
// The advertising service of one engine: its initialised state, its
// placements, the advertisement on screen and the results waiting to be
// delivered. Install it once at start-up (AdsSystem::install); the free
// functions of Advertising.h work on the running engine's system.
//
// Placements are interstitials (closable after `closableAfter` seconds,
// Finished when watched to the end, Skipped when closed before) or rewarded
// videos (closable at once: Skipped when closed early, Finished when
// watched). Every video runs `videoSeconds` of real (unscaled) time, since
// the game's own time stands still under it.
#include <functional>
#include <string>
#include <vector>

#include "engine/ads/Advertising.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace eng {

class AdOverlay;

struct AdsOptions {
  enum class Kind { Interstitial, Rewarded };
  struct Placement {
    std::string name;
    Kind kind = Kind::Interstitial;
  };
  float videoSeconds = 15;
  float closableAfter = 5;
  std::string defaultPlacement = "video";
  std::vector<Placement> placements = {{"video", Kind::Interstitial}, {"rewardedVideo", Kind::Rewarded}};
  // False: the service has no advertisement to give, and every show fails
  // (as a network without fill would); benchmarks and kiosks turn it off.
  bool fill = true;
};

class AdsSystem final : public EngineSystem {
 public:
  explicit AdsSystem(AdsOptions options = {});
  ~AdsSystem() override;

  static AdsSystem* find(const Engine& engine);
  static AdsSystem& install(Engine& engine, AdsOptions options = {});

  AdsOptions& options() { return options_; }

  void initialize(const std::string& gameId, bool testMode);
  bool initialized() const { return initialized_; }
  bool testMode() const { return testMode_; }
  const std::string& gameId() const { return gameId_; }

  void show(const std::string& placement, ads::ShowOptions options);
  // True from the show until the overlay's object has gone (the end of the
  // frame in which it closed).
  bool showing() const { return overlay_.get() != nullptr; }
  AdOverlay* overlay() const { return overlay_.get(); }
  // Shows requested so far, refused ones included (tests count them).
  int showRequests() const { return showRequests_; }

  // Called by the overlay when its advertisement ends.
  void finish(AdOverlay& overlay, ads::ShowResult result);

  // Delivers the results that are due, at the start of the frame.
  void input() override;
  // Keeps the game under a showing advertisement still.
  void endOfFrame() override;

 private:
  struct Pending {
    ads::ShowResult result;
    std::function<void(ads::ShowResult)> callback;
  };
  void refuse(const std::string& why, ads::ShowOptions& options);
  const AdsOptions::Placement* placement(const std::string& name) const;

  AdsOptions options_;
  std::string gameId_;
  bool initialized_ = false;
  bool testMode_ = false;
  int showRequests_ = 0;
  Ref<AdOverlay> overlay_;
  std::function<void(ads::ShowResult)> callback_;  // of the advertisement on screen
  std::vector<Pending> pending_;
};

}  // namespace eng

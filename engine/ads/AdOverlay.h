#pragma once
// The advertisement on screen: a full-screen canvas above every other one
// with an animated greybox clip, a countdown, a progress bar and a close
// button. While it shows, the game's time scale is held at 0 (a script that
// sets another scale meanwhile gets it back when the overlay closes) and the
// other event systems' keyboard and gamepad navigation is off, so neither
// pointer nor keys reach the game beneath.
//
// Escape, Return, Backspace and the gamepad's B or A buttons work the close
// button while it is available. It runs on unscaled time.
#include <string>
#include <vector>

#include "engine/ads/AdsSystem.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {

class Button;
class EventSystem;
class Image;
class RectTransform;
class Text;

class AdOverlay : public Behaviour {
 public:
  // Builds the overlay's objects under a new persistent root object.
  static AdOverlay& create(Engine& engine, AdsSystem& system, const AdsOptions::Placement& placement,
                           const AdsOptions& options, bool testMode);

  AdsOptions::Kind kind() const { return kind_; }
  const std::string& placement() const { return placement_; }
  float elapsed() const { return elapsed_; }
  float duration() const { return duration_; }
  bool closable() const;
  // The close button's work: ends the advertisement (Skipped before its
  // end); nothing while it cannot be closed yet.
  void close();
  Button* closeButton() const { return closeButton_.get(); }

  // Holds the game still: time scale 0 and no navigation beneath. Runs at
  // its creation, in its update and at the end of every frame (AdsSystem),
  // so a scale set by a script meanwhile never starts a frame.
  void hold();

  void update() override;
  void onDestroy() override;

 private:
  void end(ads::ShowResult result);
  void releaseGame();
  void animate();

  AdsSystem* system_ = nullptr;
  AdsOptions::Kind kind_ = AdsOptions::Kind::Interstitial;
  std::string placement_;
  float duration_ = 15;
  float closableAfter_ = 5;
  float elapsed_ = 0;
  bool ended_ = false;
  float savedTimeScale_ = 1;
  std::vector<Ref<EventSystem>> quietened_;
  Ref<EventSystem> ownEvents_;

  Ref<Button> closeButton_;
  Ref<Text> closeCaption_;
  Ref<Text> countdown_;
  Ref<Image> progress_;
  Ref<RectTransform> clip_;
  std::vector<Ref<RectTransform>> boxes_;
  std::vector<Ref<RectTransform>> stripes_;
  Ref<RectTransform> hero_;
};

}  // namespace eng

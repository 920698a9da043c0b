/*
 * Runs one advertisement at a time and reports how each show ended. show() puts a request through
 * a row of checks: one that passes creates the overlay and parks its callback, one that fails
 * queues a Failed result. finish() moves the parked callback into the same queue, which input()
 * empties, so callbacks run from that frame hook and not from inside show() or finish().
 */
#include "engine/ads/AdsSystem.h"

#include <algorithm>

#include "engine/ads/AdOverlay.h"
#include "engine/core/Log.h"

namespace eng {

AdsSystem::AdsSystem(AdsOptions options) : options_(std::move(options)) {}

AdsSystem::~AdsSystem() = default;

AdsSystem* AdsSystem::find(const Engine& engine) { return engine.system<AdsSystem>(); }

AdsSystem& AdsSystem::install(Engine& engine, AdsOptions options) {
  // With a system already installed, the options passed here are dropped and the first ones stay
  // in force.
  if (AdsSystem* s = find(engine)) return *s;
  return engine.addSystem<AdsSystem>(std::move(options));
}

void AdsSystem::initialize(const std::string& gameId, bool testMode) {
  if (!ads::isValidGameId(gameId)) {
    initialized_ = false;
    gameId_.clear();
    logLine("Ads: the game identifier '" + gameId + "' is not seven decimal digits; the service is not initialised");
    return;
  }
  gameId_ = gameId;
  testMode_ = testMode;
  initialized_ = true;
}

const AdsOptions::Placement* AdsSystem::placement(const std::string& name) const {
  auto it = std::find_if(options_.placements.begin(), options_.placements.end(),
                         [&](const AdsOptions::Placement& p) { return p.name == name; });
  return it == options_.placements.end() ? nullptr : &*it;
}

void AdsSystem::refuse(const std::string& why, ads::ShowOptions& options) {
  logLine("Ads: " + why + "; the show failed");
  pending_.push_back({ads::ShowResult::Failed, std::move(options.resultCallback)});
}

void AdsSystem::show(const std::string& name, ads::ShowOptions options) {
  ++showRequests_;
  // An empty name stands for the default placement; the log lines below then name the placement
  // really tried.
  const std::string& which = name.empty() ? options_.defaultPlacement : name;
  if (!initialized_) return refuse("show of '" + which + "' before the service was initialised", options);
  const AdsOptions::Placement* p = placement(which);
  if (!p) return refuse("no placement named '" + which + "'", options);
  if (showing()) return refuse("'" + which + "' asked for while an advertisement is showing", options);
  if (!options_.fill) return refuse("no advertisement available for '" + which + "'", options);
  callback_ = std::move(options.resultCallback);
  overlay_ = Ref<AdOverlay>(AdOverlay::create(engine(), *this, *p, options_, testMode_));
}

void AdsSystem::finish(AdOverlay& overlay, ads::ShowResult result) {
  // The overlay counts as showing until its object goes at the end of this
  // frame, so a key that closed it opens nothing else in the same frame.
  if (overlay_.get() != &overlay) return;
  pending_.push_back({result, std::move(callback_)});
  // A moved-from std::function has no specified content, so it is emptied here. A second finish()
  // for the same overlay would then queue a result without a callback, which input() skips.
  callback_ = nullptr;
}

void AdsSystem::input() {
  // Callbacks may show again; those results wait for the next frame.
  std::vector<Pending> due;
  due.swap(pending_);
  for (Pending& p : due)
    if (p.callback) p.callback(p.result);
}

void AdsSystem::endOfFrame() {
  if (AdOverlay* o = overlay_.get()) o->hold();
}

}  // namespace eng

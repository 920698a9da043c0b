/*
 * Forwards the script-facing calls to the AdsSystem of the current engine, looked up afresh on
 * each call so that no pointer to it is kept here. With no engine or no system, queries answer
 * false and a show fails on the spot.
 */
#include "engine/ads/Advertising.h"

#include <algorithm>

#include "engine/ads/AdsSystem.h"
#include "engine/core/Log.h"

namespace eng::ads {
namespace {

// Returns null after logging what failed, so callers only test the pointer. The two queries do
// their own lookup, as they may be polled and should not log.
AdsSystem* service(std::string_view what) {
  Engine* e = Engine::currentOrNull();
  AdsSystem* s = e ? AdsSystem::find(*e) : nullptr;
  if (!s) logLine("Ads: no advertising service is installed; " + std::string(what) + " failed");
  return s;
}

}  // namespace

bool isValidGameId(std::string_view id) {
  return id.size() == 7 && std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void initialize(const std::string& gameId, bool testMode) {
  if (AdsSystem* s = service("initialisation")) s->initialize(gameId, testMode);
}

bool isInitialized() {
  Engine* e = Engine::currentOrNull();
  AdsSystem* s = e ? AdsSystem::find(*e) : nullptr;
  return s && s->initialized();
}

void show() { show(std::string{}, {}); }

void show(const std::string& placement) { show(placement, {}); }

void show(const std::string& placement, ShowOptions options) {
  if (AdsSystem* s = service("the show")) {
    s->show(placement, std::move(options));
  } else if (options.resultCallback) {
    // Without a service there is no frame hook to defer to.
    options.resultCallback(ShowResult::Failed);
  }
}

bool isShowing() {
  Engine* e = Engine::currentOrNull();
  AdsSystem* s = e ? AdsSystem::find(*e) : nullptr;
  return s && s->showing();
}

std::string_view resultName(ShowResult r) {
  switch (r) {
    case ShowResult::Failed: return "Failed";
    case ShowResult::Skipped: return "Skipped";
    case ShowResult::Finished: return "Finished";
  }
  // Reached only by a value outside the enumeration, such as a cast integer.
  return "unknown";
}

}  // namespace eng::ads

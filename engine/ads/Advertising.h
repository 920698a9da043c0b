#pragma once
// The advertising service as scripts call it: a local stand-in for an ad
// network, with no network at all. A shown advertisement is a full-screen
// overlay of our own (AdOverlay.h) that pauses the game under it.
//
//   eng::ads::initialize("1234567", false);
//   eng::ads::show();                                   // the default placement
//   eng::ads::show("video");                            // a named placement
//   eng::ads::show("rewardedVideo", {[](eng::ads::ShowResult r) { ... }});
//
// Results arrive through the callback on the engine's thread, at the start
// of the frame after the advertisement ended (or after the show was refused),
// never from inside show(). A show is refused with Failed and a log line when
// the service was not initialised with a valid game identifier (seven
// decimal digits), when the placement is unknown, when an advertisement is
// already showing, or when the service has nothing to show (no fill).
//
// The calls work on the running engine's AdsSystem (AdsSystem.h); without
// one installed every show is refused the same way.
#include <functional>
#include <string>
#include <string_view>

namespace eng::ads {

// In the order of the service's result enumeration.
enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

struct ShowOptions {
  std::function<void(ShowResult)> resultCallback;
};

// True for exactly seven ASCII decimal digits.
bool isValidGameId(std::string_view gameId);

// (Re)initialises the service with a game identifier. An invalid identifier
// leaves the service uninitialised, with a log line, so later shows fail.
void initialize(const std::string& gameId, bool testMode);
bool isInitialized();

void show();
void show(const std::string& placement);
void show(const std::string& placement, ShowOptions options);

// True while an advertisement covers the game.
bool isShowing();

std::string_view resultName(ShowResult r);

}  // namespace eng::ads

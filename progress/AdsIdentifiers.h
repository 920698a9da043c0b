#pragma once
// The two advertising game identifiers (seven decimal digits each): one for
// the splash scene, one for everything else. They are configuration values:
// the game reads them from its configuration file at start-up and puts them
// here; empty until then, which the advertising service refuses.
#include <string>

struct AdsIdentifiers {
  std::string splash;
  std::string main;
};

AdsIdentifiers& adsIdentifiers();

#pragma once
// The screen fader of a menu: FadeIntoLevel starts loading a scene in the
// background (activation held back), plays "Fader In" on this object's
// animation controller, and one second later loads the scene by name.
#include <string>

#include "engine/core/Behaviour.h"

class Fader : public eng::Behaviour {
 public:
  std::string sceneToLoad;

  void awake() override;
  void FadeIntoLevel(const std::string& sceneName);
  void load();
};

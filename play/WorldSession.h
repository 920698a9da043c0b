#pragma once
// Ends the explorable world when the player leaves it: on the manager's
// object, it destroys that object (the manager and its ambience with it)
// once a scene outside the world's four scenes has loaded, such as the main
// menu reached from the pause menu. Entering the world again then starts a
// fresh manager at the village's spawn point, instead of a second manager
// beside the old one with both ambiences playing.
#include "engine/core/Behaviour.h"
#include "engine/core/SceneManager.h"

class WorldSession : public eng::Behaviour {
 public:
  void start() override;
  void onDestroy() override;
  void onSceneLoaded(const eng::SceneInfo& scene);

  // Build indices 1 to 4.
  static bool isWorldScene(int buildIndex);

 private:
  int subscription_ = 0;
};

#pragma once
// The dungeon run's heads-up display: the player's hit points, the robots
// left in the level and the depth (with the best depth reached), in a small
// panel at the top left, and a red "HIT" for a moment when the player is
// hurt.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class PlayerVitals;
class RunProgress;

class RunHud : public eng::Behaviour {
 public:
  eng::Ref<PlayerVitals> player;
  eng::Ref<RunProgress> progress;

  void onGUI() override;

  // The three lines as shown.
  std::string healthLine() const;
  std::string robotsLine() const;
  std::string depthLine() const;
  // Enemies of the level still standing (tagged "Enemy1", not being removed).
  static int robotsLeft();
};

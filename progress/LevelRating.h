#pragma once
// The rating of the level being played, out of 10, kept on a slider that
// the score panel reads as the level's final score (x 12, so 10 is 120 and
// earns all four stars). Half of it rewards the hit points the player still
// has, half the share of the arena's coins picked up; a level without coins
// gives that half in full. It follows the play every frame and holds still
// once the end-of-level panel is shown: the reading of the frame in which the
// panel first shows (what that frame's physics steps brought, a coin taken
// on the finishing step included) is the last, the one the panel reads
// when it starts in the next frame.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

class PlayerVitals;
class TakeCoin;

class LevelRating : public eng::Behaviour {
 public:
  static constexpr float kBest = 10;

  eng::Ref<eng::Slider> slider;
  eng::Ref<PlayerVitals> vitals;
  eng::Ref<TakeCoin> taker;
  int coinsInLevel = 0;
  eng::Ref<eng::SceneObject> panel;  // the end-of-level panel
  eng::Ref<eng::Text> summary;       // what the rating is made of, for the panel

  // The rating of `hitPoints` of `maxHitPoints` left and `coins` of `coinsInLevel` taken.
  static float rate(int hitPoints, int maxHitPoints, int coins, int coinsInLevel);

  // The coins the rating counts: those taken so far, then those of the finish.
  int coinsCounted() const { return coins_; }

  void update() override;

 private:
  int coins_ = 0;
  bool held_ = false;
};

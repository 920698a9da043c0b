#pragma once
// The arena's heads-up lines: the level number (the one the rules play and
// store, also written into the end-of-level panel's heading), how far the waves have come
// (or, in a level whose enemies stand from the start, how many are left),
// the player's hit points (red for a moment after a blow) and the coins
// picked up of those the arena holds, with a chime for each one. With the
// level's rating given, the coins are the ones it counts: once the level is
// finished they hold at the figure of the finish, as the end-of-level panel
// shows them, and a coin picked up behind the panel does not count.
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

class GM;
class LevelRating;
class PlayerVitals;
class TakeCoin;
class WinLevel;

class ArenaHud : public eng::Behaviour {
 public:
  eng::Ref<GM> rules;      // a wave level
  eng::Ref<WinLevel> win;  // a level named by its number
  eng::Ref<TakeCoin> taker;
  eng::Ref<LevelRating> rating;  // updated before this, on the same frame
  eng::Ref<PlayerVitals> vitals;
  int coinsInLevel = 0;
  eng::Ref<eng::Text> levelLabel, waveLabel, healthLabel, coinLabel;
  // The end-of-level panel's heading, given the same number as the level line.
  eng::Ref<eng::Text> completeTitle;
  eng::Ref<eng::AudioSource> chime;

  void update() override;

 private:
  void showLevel(int level);
  int coinsShown_ = 0;
};

// On the end-of-level panel: while it is shown, every enemy left standing
// (an "Enemy1" object with Health) falls, so nothing fights on behind it.
class EnemiesFallOnFinish : public eng::Behaviour {
 public:
  void update() override;
};

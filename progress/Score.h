#pragma once
// The end-of-level score panel. When the panel is first shown the final
// score is read from the `player` slider (its value x 12); then every frame
// the count shown on `text` rises by 8 until it is no longer below the final
// score (so it may pass it by up to 7), with `scrollVoice` (the counting
// sound) on while it rises. The four stars come on as the count passes 30,
// 60, 90 and 118, each no earlier than 0.5, 1.0, 1.5 and 2.0 seconds after
// the panel was shown; they never go off again.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

class score : public eng::Behaviour {
 public:
  eng::Ref<eng::SceneObject> text;         // holds the label of the count
  eng::Ref<eng::SceneObject> player;       // holds the slider of the final score
  eng::Ref<eng::SceneObject> scrollVoice;  // the counting sound, on while counting
  int text1 = 0;                           // the count shown
  float player1 = 0;                       // the final score
  eng::Ref<eng::SceneObject> star1, star2, star3, star4;
  float timer = 0;                         // seconds since the panel was shown

  void start() override;
  void update() override;
};

#pragma once
// The on-screen use button of the explorable world: while a lever of the
// scene is ready to be pulled it shows a button near the right edge, and a
// tap on it acts as a press and release of the E key, so a touch player
// pulls levers like a keyboard player does.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/Rect.h"

class LeverLogic;

class UseButton : public eng::Behaviour {
 public:
  static constexpr float kWidth = 140, kHeight = 70;
  // From the right edge and from the top, in pixels.
  float rightMargin = 40;
  float topShare = 0.45f;  // share of the screen height above the button

  void start() override;
  void onGUI() override;

  // Where the button is drawn on a screen of that size (top-left origin).
  eng::Rect rectOn(eng::Vec2 screen) const;
  // A lever is ready to be pulled.
  bool anyReady() const;

 private:
  std::vector<eng::Ref<LeverLogic>> levers_;
};

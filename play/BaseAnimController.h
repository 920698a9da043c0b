#pragma once
// The button panel of a character in the weapon preview. In every GUI pass
// it draws immediate-mode buttons at fixed screen rectangles (pixels, origin
// at the top left); a clicked button sets its trigger on the character's
// animator. BaseButtons draws the buttons every character shares:
//   "Run" (10, 10), "Atack_0" (10, 80), "GetDamage" (10, 380),
//   "Die" (10, 500), and "Idle" 10 pixels from the right edge at y 10,
// all 100 x 50. Each weapon class (WeaponPanels.h) draws these first and
// then its own. A label is fixed text; the trigger it sets is the name the
// designer stored in the matching field ("Idle" always sets "Idle").
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/input/Rect.h"

namespace eng {
class Animator;
}

class BaseAnimController : public eng::Behaviour {
 public:
  static constexpr float kButtonWidth = 100, kButtonHeight = 50;

  std::string _runTr;
  std::string _atack_0_Tr;
  std::string _dieTr;
  std::string _gd_Tr;
  eng::Animator* _anim = nullptr;  // the animator on this object, taken at creation

  void awake() override;
  void onGUI() override;

  virtual void BaseButtons();

 protected:
  // Draws a button at (x, y) and sets `trigger` when it is clicked.
  void triggerButton(float x, float y, const char* label, const std::string& trigger);
  // The screen's width in pixels.
  static float screenWidth();
};

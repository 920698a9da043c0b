#pragma once
// The gameplay panel's three sliders: brightness, contrast and sound volume.
// When the panel's script starts it loads the stored values (1 when absent)
// into the sliders and applies them; each slider's value-changed event calls
// the matching set operation, which applies and stores the value.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Slider.h"
#include "frontend/BrightnessEffect.h"

class GameplayMenuController : public eng::Behaviour {
 public:
  eng::Ref<BrightnessEffect> _BrightnessEffect;
  eng::Ref<eng::Slider> BrightnessSlider;
  eng::Ref<eng::Slider> ContrastSlider;
  eng::Ref<eng::Slider> SoundSlider;

  void start() override;

  void SetBrightness();
  void SetContrast();
  void SetSounds();

 private:
  void GetBrightness();
  void GetContrast();
  void GetSounds();
};

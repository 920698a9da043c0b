#pragma once
// The brightness and contrast image effect: the "BrightnessContrast" shader
// with "_Brightness" and "_Contrast", both 1 (no change) to begin with.
// Brightness scales the colour; contrast then stretches it about mid grey.
#include "engine/render/ImageEffect.h"

namespace eng {

class BrightnessContrastEffect : public ImageEffect {
 public:
  BrightnessContrastEffect(float brightness = 1, float contrast = 1) : ImageEffect("BrightnessContrast") {
    setBrightness(brightness);
    setContrast(contrast);
  }
  float brightness() const { return getFloat("_Brightness"); }
  float contrast() const { return getFloat("_Contrast"); }
  void setBrightness(float v) { setFloat("_Brightness", v); }
  void setContrast(float v) { setFloat("_Contrast", v); }
};

}  // namespace eng

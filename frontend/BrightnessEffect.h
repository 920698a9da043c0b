#pragma once
// Brightness and contrast of a camera's picture: a full-screen image effect
// whose material ("BrightnessContrast" shader) gets "_Brightness" and
// "_Contrast" every rendered frame before the frame is copied through it.
#include "engine/render/ImageEffect.h"

class BrightnessEffect : public eng::ImageEffect {
 public:
  BrightnessEffect() : eng::ImageEffect("BrightnessContrast") {}

  float _Brightness = 1;
  float _Contrast = 1;

  // At the neutral values the picture is unchanged and the pass is skipped.
  bool passesThrough() const override { return _Brightness == 1 && _Contrast == 1; }

  void SetBrightness(float value) { _Brightness = value; }
  void SetContrast(float value) { _Contrast = value; }

  void onRenderImage(eng::RenderImageContext&) override {
    setFloat("_Brightness", _Brightness);
    setFloat("_Contrast", _Contrast);
  }
};

#pragma once
// The root of a UI: its object and everything under it is laid out over the
// whole screen. With ScaleWithScreenSize the canvas keeps `referenceResolution`
// units across the screen: the scale is the width ratio, the height ratio, or
// between them (matchWidthOrHeight 0 = width, 1 = height), blended on a
// logarithmic scale so that a screen twice as wide and half as high at 0.5
// keeps scale 1. Canvases draw in order of sortingOrder (ties: the order they
// were enabled); a canvas inside another canvas is part of the outer one.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vec.h"

namespace eng {

class Engine;

class Canvas : public Behaviour {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  ~Canvas() override;

  ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution{800, 600};
  float matchWidthOrHeight = 0;
  float scaleFactor = 1;  // for ConstantPixelSize
  int sortingOrder = 0;

  // Screen pixels per canvas unit on a screen of that size.
  float scaleFor(Vec2 screen) const;

  // The enabled, active root canvases of `engine`, in drawing order.
  static std::vector<Canvas*> rootCanvases(const Engine& engine);

  void onEnable() override;
  void onDisable() override;
};

}  // namespace eng

#pragma once
// Snaps the main camera's orthographic size, once at start, so that one
// world unit covers a whole number of screen pixels vertically: the nearest
// whole number to the pixels per unit the camera shows now (halves to even).
//
// A screen too small for one pixel per unit (fewer pixels than the camera's
// size, or a zero height while the window is minimised) has no whole number
// to snap to; the camera then keeps its size.
#include "engine/core/Behaviour.h"

class PixelArtScaler : public eng::Behaviour {
 public:
  void start() override;

  // The snapped size for a screen `screenHeight` pixels high and a camera of
  // orthographic size `size`; `size` itself when no whole number of pixels
  // per unit fits.
  static float snappedSize(int screenHeight, float size);
};

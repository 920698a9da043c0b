/*
 * Moves by linear interpolation from the current position on each update.
 */
#include "scenes/SmoothFollow2D.h"

#include <algorithm>

#include "engine/core/Engine.h"

void SmoothFollow2D::update() {
  if (!target) return;
  eng::Transform& t = transform();
  const eng::Vec3 here = t.position(), there = target->transform().position();
  // The clamp prevents overshoot: at speed 5 a 0.1 s frame covers half the way.
  const float f = std::clamp(eng::deltaTime() * lerpSpeed, 0.0f, 1.0f);
  t.setPosition(eng::lerp(here, {there.x, there.y, here.z}, f));
}

#pragma once
// The transform record a spawned theme node hands down to its children:
// world position, Euler angles in degrees, and scale. A plain value; whoever
// holds one owns it.
#include "engine/math/Vec.h"

struct QuarrowTransform {
  eng::Vec3 position;
  eng::Vec3 rotation;  // Euler degrees, in the engine's convention
  eng::Vec3 scale;

  QuarrowTransform() = default;
  QuarrowTransform(eng::Vec3 position_, eng::Vec3 rotation_, eng::Vec3 scale_)
      : position(position_), rotation(rotation_), scale(scale_) {}

  bool operator==(const QuarrowTransform&) const = default;
};

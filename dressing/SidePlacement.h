#pragma once
// The four sides of a cell in the order walls and doors visit them, each
// with its facing angle, and where a piece on a side is placed.
//
//   3D: rotation (r.x, angle, r.z); position p + (that rotation applied to
//       the forward axis) * tileSizeY / 2, so half of tileSizeY from the
//       cell's centre on all four sides (tileSizeX is not used).
//   2D: rotation (r.x, r.y, angle); position p + the half-cell step towards
//       the neighbour.
#include "dressing/TilePlacement.h"
#include "engine/math/Vec.h"
#include "generation/LevelManager.h"

namespace dressing {

struct Side {
  int dx, dy;   // direction to the neighbour cell
  float angle;  // facing angle in degrees; 0 faces growing y, 90 growing x
};

inline constexpr Side kSides[4] = {{-1, 0, 270.0f}, {0, -1, 180.0f}, {0, 1, 0.0f}, {1, 0, 90.0f}};

struct Placement {
  eng::Vec3 position;
  eng::Vec3 rotation;  // Euler degrees
};

inline Placement sidePlacement(const LevelManager& lm, eng::Vec3 p, eng::Vec3 r, const Side& side) {
  if (lm.is2D) return {p + halfStep(lm, side.dx, side.dy), {r.x, r.y, side.angle}};
  const eng::Vec3 rot{r.x, side.angle, r.z};
  return {p + forwardOf(rot) * (lm.tileSizeY / 2.0f), rot};
}

}  // namespace dressing

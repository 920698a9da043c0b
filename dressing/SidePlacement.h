#pragma once
// The four sides of a cell in the order walls and doors visit them, each
// with its facing angle, and where a piece on a side is placed.
//
//   3D: rotation (r.x, angle, r.z); position p + (that rotation applied to
//       the forward axis) * tileSizeY / 2, so half of tileSizeY from the
//       cell's centre on all four sides (tileSizeX is not used).
//   2D: rotation (r.x, r.y, angle); position p + the half-cell step towards
//       the neighbour.
#include <array>
#include <cstddef>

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

// The forward axis of each side's facing without a pitch, worked out once.
inline const std::array<eng::Vec3, 4> kSideForward = [] {
  std::array<eng::Vec3, 4> f;
  for (std::size_t i = 0; i < 4; ++i) f[i] = forwardOf({0.0f, kSides[i].angle, 0.0f});
  return f;
}();

// The placement of a piece on side kSides[side].
inline Placement sidePlacement(const LevelManager& lm, eng::Vec3 p, eng::Vec3 r, std::size_t side) {
  const Side& s = kSides[side];
  if (lm.is2D) return {p + halfStep(lm, s.dx, s.dy), {r.x, r.y, s.angle}};
  const eng::Vec3 rot{r.x, s.angle, r.z};
  // forwardOf reads only the pitch and the yaw; a pitch of 0 or -0 gives the
  // side's own forward axis.
  const eng::Vec3 forward = r.x == 0 ? kSideForward[side] : forwardOf(rot);
  return {p + forward * (lm.tileSizeY / 2.0f), rot};
}

}  // namespace dressing

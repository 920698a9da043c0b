#pragma once
// Grid to world for the drawing pass. A cell (x, y) lies at
// (tileSizeX * x, 0, tileSizeY * y) in 3D, on the ground plane, and at
// (tileSizeX * x, -tileSizeY * y, 0) with is2D set, in the x-y plane with
// world y falling as y grows. These are world positions: the level
// manager's own placement is not added.
#include <cmath>

#include "engine/math/Vec.h"
#include "generation/LevelManager.h"

namespace dressing {

// Written as 0 - v so that row 0 gives +0, not -0.
inline eng::Vec3 tilePosition(const LevelManager& lm, int x, int y) {
  const float fx = lm.tileSizeX * static_cast<float>(x);
  const float fy = lm.tileSizeY * static_cast<float>(y);
  return lm.is2D ? eng::Vec3{fx, 0.0f - fy, 0.0f} : eng::Vec3{fx, 0.0f, fy};
}

// The half-cell step from a cell's centre towards its neighbour in
// direction (dx, dy): an edge midpoint, or a corner point when both are set.
inline eng::Vec3 halfStep(const LevelManager& lm, int dx, int dy) {
  const float hx = static_cast<float>(dx) * lm.tileSizeX / 2.0f;
  const float hy = static_cast<float>(dy) * lm.tileSizeY / 2.0f;
  return lm.is2D ? eng::Vec3{hx, 0.0f - hy, 0.0f} : eng::Vec3{hx, 0.0f, hy};
}

// Sine and cosine of an angle in degrees, exact at whole quarter turns
// (cos 90 is 0, not 6e-17), so pieces placed at 0/90/180/270 land exactly.
inline void sinCosDegrees(float degrees, double& s, double& c) {
  const double q = static_cast<double>(degrees) / 90.0;
  if (q == std::floor(q) && std::abs(q) < 1e9) {
    static constexpr double kSin[4] = {0, 1, 0, -1};
    static constexpr double kCos[4] = {1, 0, -1, 0};
    const long long k = ((static_cast<long long>(q) % 4) + 4) % 4;
    s = kSin[k];
    c = kCos[k];
    return;
  }
  const double r = static_cast<double>(degrees) * (3.14159265358979323846 / 180.0);
  s = std::sin(r);
  c = std::cos(r);
}

// The forward axis (0, 0, 1) turned by the rotation with these Euler angles
// (q = Ry * Rx * Rz: the roll leaves forward alone, the pitch tips it down,
// the yaw swings it towards +x).
inline eng::Vec3 forwardOf(eng::Vec3 euler) {
  double sx, cx, sy, cy;
  sinCosDegrees(euler.x, sx, cx);
  sinCosDegrees(euler.y, sy, cy);
  return {static_cast<float>(cx * sy), static_cast<float>(-sx), static_cast<float>(cx * cy)};
}

}  // namespace dressing

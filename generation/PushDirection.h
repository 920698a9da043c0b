#pragma once
// The direction in which separation pushes a room away from one it overlaps:
// the unit vector from the other room's corner to its own, computed as a
// normalised 3-vector in single precision (zero when the corners coincide).
#include <cstdint>

#include "engine/math/Vec.h"

namespace generation {

// The unit vector along (dx, dy), zero for a zero offset.
inline eng::Vec2 unitAlong(float dx, float dy) {
  const eng::Vec3 n = eng::Vec3(dx, dy, 0.0f).normalized();
  return {n.x, n.y};
}

// unitAlong of every offset of at most kNearOffset cells along each axis.
// Overlapping rooms lie closer than the larger one's size, so a push nearly
// always looks up its direction here instead of waiting for a square root
// and two divisions.
inline constexpr int kNearOffset = 15;
struct NearDirections {
  eng::Vec2 of[2 * kNearOffset + 1][2 * kNearOffset + 1];
  NearDirections() {
    for (int dx = -kNearOffset; dx <= kNearOffset; ++dx)
      for (int dy = -kNearOffset; dy <= kNearOffset; ++dy)
        of[dx + kNearOffset][dy + kNearOffset] = unitAlong(static_cast<float>(dx), static_cast<float>(dy));
  }
};
inline const NearDirections kNearDirections;

// Below 2^24 a coordinate and the difference of two are exact in floats, so
// the table holds the very vector the computation gives.
inline bool exactInFloat(int v) {
  constexpr std::uint32_t kExact = 1u << 24;
  return static_cast<std::uint32_t>(v) + kExact < 2 * kExact;
}
inline bool nearOffset(int dx, int dy) {
  return dx >= -kNearOffset && dx <= kNearOffset && dy >= -kNearOffset && dy <= kNearOffset;
}

// Unit vector from corner (bx, by) to corner (ax, ay).
inline eng::Vec2 awayFrom(int ax, int ay, int bx, int by) {
  const int dx = ax - bx, dy = ay - by;
  if (exactInFloat(ax) && exactInFloat(ay) && exactInFloat(bx) && exactInFloat(by) && nearOffset(dx, dy))
    return kNearDirections.of[dx + kNearOffset][dy + kNearOffset];
  return unitAlong(static_cast<float>(ax) - static_cast<float>(bx), static_cast<float>(ay) - static_cast<float>(by));
}

}  // namespace generation

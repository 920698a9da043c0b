#pragma once
// The comparisons the spawning code makes with zero, one and the identity,
// on the bits of the floats instead of float compares (each of which costs
// a compare and a parity test): the same answers, signed zeros counting as
// zero and NaN as nothing.
#include <bit>
#include <cstdint>

#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace dressing {

// Every float is +0 or -0: the bits other than the sign are clear.
inline bool allZero(float a, float b, float c) {
  return ((std::bit_cast<std::uint32_t>(a) | std::bit_cast<std::uint32_t>(b) | std::bit_cast<std::uint32_t>(c)) << 1) ==
         0;
}
// v == Vec3::zero().
inline bool isZero(eng::Vec3 v) { return allZero(v.x, v.y, v.z); }
// v == Vec3::one(): 1 has one pattern of bits.
inline bool isOne(eng::Vec3 v) {
  constexpr std::uint32_t one = std::bit_cast<std::uint32_t>(1.0f);
  return std::bit_cast<std::uint32_t>(v.x) == one && std::bit_cast<std::uint32_t>(v.y) == one &&
         std::bit_cast<std::uint32_t>(v.z) == one;
}
// q == Quat::identity().
inline bool isIdentity(const eng::Quat& q) {
  return allZero(q.x, q.y, q.z) && std::bit_cast<std::uint32_t>(q.w) == std::bit_cast<std::uint32_t>(1.0f);
}

}  // namespace dressing

#pragma once
// Remembers recent conversions between Euler angles and rotations. A level
// turns its pieces by a handful of angles (0, 90, 180, 270 and a few more),
// so most conversions repeat; the remembered result is the very value the
// conversion gives, bit for bit.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace dressing {

class RotationMemo {
 public:
  // eng::Quat::euler(e). No angles give the identity exactly.
  eng::Quat fromEuler(eng::Vec3 e) {
    if (e.x == 0 && e.y == 0 && e.z == 0) return eng::Quat::identity();
    const Key k{std::bit_cast<std::uint32_t>(e.x), std::bit_cast<std::uint32_t>(e.y), std::bit_cast<std::uint32_t>(e.z),
                0};
    Slot<eng::Quat>& s = toQuat_[slot(k)];
    if (!s.used || s.key != k) s = {k, true, eng::Quat::euler(e)};
    return s.value;
  }
  // q.eulerAngles(). The identity reads back as no angles exactly.
  eng::Vec3 toEuler(const eng::Quat& q) {
    if (q == eng::Quat::identity()) return eng::Vec3::zero();
    const Key k{std::bit_cast<std::uint32_t>(q.x), std::bit_cast<std::uint32_t>(q.y), std::bit_cast<std::uint32_t>(q.z),
                std::bit_cast<std::uint32_t>(q.w)};
    Slot<eng::Vec3>& s = toEuler_[slot(k)];
    if (!s.used || s.key != k) s = {k, true, q.eulerAngles()};
    return s.value;
  }

 private:
  using Key = std::array<std::uint32_t, 4>;
  template <class V>
  struct Slot {
    Key key{};
    bool used = false;
    V value{};
  };
  static constexpr std::size_t kSlots = 64;
  static std::size_t slot(const Key& k) {
    std::uint32_t h = k[0] * 0x9E3779B1u ^ k[1] * 0x85EBCA77u ^ k[2] * 0xC2B2AE3Du ^ k[3] * 0x27D4EB2Fu;
    return (h ^ (h >> 15)) & (kSlots - 1);
  }
  std::array<Slot<eng::Quat>, kSlots> toQuat_{};
  std::array<Slot<eng::Vec3>, kSlots> toEuler_{};
};

}  // namespace dressing

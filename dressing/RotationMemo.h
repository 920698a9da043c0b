#pragma once
// Remembers recent conversions between Euler angles and rotations. A level
// turns its pieces by a handful of angles (0, 90, 180, 270 and a few more),
// so most conversions repeat; the remembered result is the very value the
// conversion gives, bit for bit.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "dressing/ExactTests.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace dressing {

class RotationMemo {
 public:
  // Both look-ups are kept inline (link-time optimisation put them out of
  // line): a spawn makes two, and a call cost about as much as a hit.
  // eng::Quat::euler(e). No angles give the identity exactly.
  [[gnu::always_inline]] eng::Quat fromEuler(eng::Vec3 e) {
    if (isZero(e)) return eng::Quat::identity();
    const Key k{std::bit_cast<std::uint32_t>(e.x), std::bit_cast<std::uint32_t>(e.y), std::bit_cast<std::uint32_t>(e.z),
                0};
    Slot<eng::Quat>& s = toQuat_[slot(k)];
    if (!s.used || s.key != k) s = {k, true, eng::Quat::euler(e)};
    return s.value;
  }
  // q.eulerAngles(). The identity reads back as no angles exactly.
  [[gnu::always_inline]] eng::Vec3 toEuler(const eng::Quat& q) {
    if (isIdentity(q)) return eng::Vec3::zero();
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
  static constexpr int kSlotBits = 7;
  static constexpr std::size_t kSlots = std::size_t{1} << kSlotBits;
  // The top bits of a 64-bit product depend on every bit of the key. Whole
  // angles differ only in the high bits of their floats (90, 180, 270 and
  // 360 share their low 16 bits), which a hash that keeps the low bits of
  // the product would put in one slot.
  static std::size_t slot(const Key& k) {
    const std::uint64_t a = k[0] | std::uint64_t{k[1]} << 32, b = k[2] | std::uint64_t{k[3]} << 32;
    const std::uint64_t h = a * 0x9E3779B97F4A7C15ull ^ b * 0xC2B2AE3D27D4EB4Full;
    return static_cast<std::size_t>((h ^ h >> 29) * 0xBF58476D1CE4E5B9ull >> (64 - kSlotBits));
  }
  std::array<Slot<eng::Quat>, kSlots> toQuat_{};
  std::array<Slot<eng::Vec3>, kSlots> toEuler_{};
};

}  // namespace dressing

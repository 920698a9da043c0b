#pragma once
// An integer grid coordinate.
#include <cstddef>
#include <cstdint>
#include <functional>

struct Coord {
  std::int32_t x = 0;
  std::int32_t y = 0;

  constexpr Coord() = default;
  constexpr Coord(std::int32_t x_, std::int32_t y_) : x(x_), y(y_) {}
  constexpr bool operator==(const Coord&) const = default;
  // x + y with 32-bit wrap-around: consistent with equality, cheap, and the
  // value stored data may rely on.
  constexpr std::int32_t hash() const {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(x) + static_cast<std::uint32_t>(y));
  }
};

template <>
struct std::hash<Coord> {
  std::size_t operator()(const Coord& c) const noexcept { return static_cast<std::size_t>(c.hash()); }
};

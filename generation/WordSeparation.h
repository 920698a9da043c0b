#pragma once
// Separation passes over up to 64 rooms, with every room's overlaps held as
// the bits of one word and the rooms' cells, sizes and unrounded positions
// side by side.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/Vec.h"
#include "generation/Room.h"
#include "generation/RoomSides.h"

namespace generation {

class WordRooms {
 public:
  static constexpr std::size_t kMaxRooms = 64;
  // Whether the rooms can be separated here: at most kMaxRooms, one
  // unrounded position (positions[i]) per room.
  static bool fits(const std::vector<Room>& rooms, const std::vector<eng::Vec3>& positions) {
    return rooms.size() <= kMaxRooms && positions.size() == rooms.size();
  }
  // A copy of the rooms (see fits); nothing is written back until writeBack.
  WordRooms(const std::vector<Room>& rooms, const std::vector<eng::Vec3>& positions);

  // One pass: every room that overlaps another, in index order and as the
  // overlaps stand when its turn comes, adds to its unrounded position the
  // sum of the unit vectors away from each room it overlaps (in index
  // order) and takes the cell that rounds to. Returns whether any room was
  // pushed; sets `changed` when an unrounded position changed.
  bool pass(bool& changed);

  // The rooms' cells and positions into the lists they were copied from.
  void writeBack(std::vector<Room>& rooms, std::vector<eng::Vec3>& positions) const;

 private:
  using Bits = std::uint64_t;
  void push(std::size_t a, bool& changed);
  void moved(std::size_t a);
  bool fitsNarrow(std::size_t i) const;
  void setNarrow(std::size_t i);
  void widen();
  void setWide(std::size_t i);
  // The rooms that room i overlaps (itself included), as Room::Intersects.
  Bits overlaps(std::size_t i) const;
  // The rooms that sides (l, r, b, t) overlap, on the 16-bit sides.
  Bits overlapsNarrow(std::int16_t l, std::int16_t r, std::int16_t b, std::int16_t t) const;

  std::size_t n_;
  // Every side fits in 16 bits, and the 16-bit sides are the current ones;
  // otherwise `wide_` holds them.
  bool narrow_ = true;
  int x_[kMaxRooms], y_[kMaxRooms], w_[kMaxRooms], h_[kMaxRooms];
  float fx_[kMaxRooms], fy_[kMaxRooms];
  // Row i: a bit for every room that overlaps room i, kept up to date as
  // rooms move (a room that moves is tested against all again, and its bit
  // flipped in the rows of the rooms whose overlap with it changed).
  Bits rows_[kMaxRooms];
  Bits overlapping_ = 0;  // bit i set while room i overlaps another
  Bits nanZ_ = 0;         // rooms whose z is NaN (a push changes their position)
  Bits pushed_ = 0;       // rooms pushed at least once (their z took a + 0)
  alignas(16) std::int16_t left_[kMaxRooms], right_[kMaxRooms], bottom_[kMaxRooms], top_[kMaxRooms];
  RoomSides wide_;
};

}  // namespace generation

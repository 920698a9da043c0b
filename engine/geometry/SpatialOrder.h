#pragma once
// Insertion order for incremental triangulation: a biased randomised
// insertion order (BRIO) whose rounds are each sorted along a Hilbert curve.
//
// The random rounds keep the expected work of the flips at O(n log n) whatever
// the input looks like; the Hilbert order inside a round keeps consecutive
// points close, so locating the next point is a short walk and memory stays
// local. Points are dealt to rounds by a fixed-seed hash of their index, so
// the order is deterministic.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/geometry/ExactPredicates.h"

namespace eng::detail {

// The order in which to insert points (a permutation of [0, points.size())),
// with its buffers kept between calls, so that ordering a few points
// allocates nothing once the buffers have grown.
class BrioOrder {
 public:
  // The order of `points`, valid until the next call or release().
  std::span<const std::uint32_t> operator()(std::span<const GridPoint> points);
  // Gives back the buffers when they hold more than `points` points.
  void release(std::size_t points);

 private:
  std::vector<std::uint64_t> keys_, scratch_;
  std::vector<std::uint32_t> counts_, order_;
};

}  // namespace eng::detail

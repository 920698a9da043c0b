#pragma once
// Working state of the spawning code, kept between calls so that spawning
// allocates nothing of its own once the buffers have grown: the children
// still to be descended into (one stack shared by the nested SpawnTile
// calls, each owning the entries it appended), the candidate lists of the
// weighted picks, the nesting depth, a count of footprint writes, and the
// remembered angle conversions.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "dressing/QuarrowTransform.h"
#include "dressing/RotationMemo.h"

class GONode;

namespace dressing {

struct PendingChild {
  std::int32_t index = 0;
  bool hasRecord = false;  // false: the child hands its children no record
  QuarrowTransform record;
};

struct SpawnScratch {
  std::vector<PendingChild> pending;
  std::vector<const GONode*> candidates;
  std::vector<float> weights;
  std::size_t depth = 0;        // SpawnTile calls in progress
  std::int32_t rootNode = -1;   // node of the outermost SpawnTile call in progress
  std::uint64_t footprintWrites = 0;  // cells MarkCustomTileType has written
  RotationMemo rotations;
};

// One per thread (the engine runs scripts on one thread).
SpawnScratch& spawnScratch();

}  // namespace dressing

// Golden seeds: the grids of a few levels, hashed. Any change to the order of
// random draws, the rounding or the single-precision steps changes a hash.
#include <gtest/gtest.h>

#include <cinttypes>

#include "LevelFixture.h"

namespace {
// Pins whole levels as 64-bit hashes. Each row of kGolden holds a seed and the generation settings
// that go with it; the test copies them into the one manager, generates and compares gridHash with
// the stored value. A row sets all of these fields, so nothing carries over from the row before.
struct Golden {
  const char* name;
  std::int32_t seed;
  int rooms, minSize, maxSize;
  float mainPct, obstaclePct, cyclicPct;
  bool protect;
  std::uint64_t hash;
};

const Golden kGolden[] = {
    {"default 0", 0, 20, 4, 8, 40, 25, 15, false, 0xed8c88a66e3b6c1full},
    {"default 1", 1, 20, 4, 8, 40, 25, 15, false, 0x9b4e0adcdfb388bdull},
    {"default 42", 42, 20, 4, 8, 40, 25, 15, false, 0x52b3cdb2b659c8beull},
    {"default -7", -7, 20, 4, 8, 40, 25, 15, false, 0x427b1b036a0ed89dull},
    {"wide", 3, 50, 3, 10, 30, 40, 50, true, 0x70198f21b99864a6ull},
    {"wide 99", 99, 50, 3, 10, 30, 40, 50, true, 0xa68f60222732c4bbull},
    {"large", 5, 200, 4, 8, 40, 25, 15, false, 0xa2727c11b1b3d9fdull},
    {"few rooms", 11, 8, 2, 6, 60, 10, 100, false, 0x908eb33cff0f3a1ull},
    {"retried", 47, 8, 2, 6, 60, 10, 100, false, 0x3c24b153f7eb3bfcull},  // the first attempt fails
};
}  // namespace

TEST_F(LevelFixture, GoldenSeeds) {
  for (const Golden& g : kGolden) {
    manager->seed = g.seed;
    manager->numberOfRooms = g.rooms;
    manager->minRoomSize = g.minSize;
    manager->maxRoomSize = g.maxSize;
    manager->percentageMainRooms = g.mainPct;
    manager->percentageObstacles = g.obstaclePct;
    manager->percentageCyclical = g.cyclicPct;
    manager->protectOuterEdgeOfRooms = g.protect;
    ASSERT_GT(generate(), 0) << g.name;
    const std::uint64_t h = gridHash(*manager);
    // On a mismatch the message gives the new hash in the hex form of the table, with the final
    // seed and the attempts.
    EXPECT_EQ(h, g.hash) << g.name << ": 0x" << std::hex << h << " (seed used " << std::dec << manager->seed << ", "
                         << manager->attemptsUsed() << " attempts)";
    // The task must end before the next row, or its request would be refused.
    engine.runFrames(3);
  }
}

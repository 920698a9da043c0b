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
    {"default 0", 0, 20, 4, 8, 40, 25, 15, false, 0xc6f7a2bec432091full},
    {"default 1", 1, 20, 4, 8, 40, 25, 15, false, 0x3d2f16d57977f36dull},
    {"default 42", 42, 20, 4, 8, 40, 25, 15, false, 0x88b52d4acbc011beull},
    {"default -7", -7, 20, 4, 8, 40, 25, 15, false, 0x824ac4dc6484817dull},
    {"default 253", 253, 20, 4, 8, 40, 25, 15, false, 0x9eca2067864014a8ull},   // an L meeting at its corner cell
    {"default 3792", 3792, 20, 4, 8, 40, 25, 15, false, 0xdf984e830dad7a74ull},  // obstacles that would cut a room apart
    {"wide", 3, 50, 3, 10, 30, 40, 50, true, 0xa64ad583d16e0759ull},
    {"wide 99", 99, 50, 3, 10, 30, 40, 50, true, 0xa68f60222732c4bbull},
    {"large", 5, 200, 4, 8, 40, 25, 15, false, 0xd4fd9ed4e59b03d5ull},
    {"few rooms", 11, 8, 2, 6, 60, 10, 100, false, 0x908eb33cff0f3a1ull},
    {"retried", 47, 8, 2, 6, 60, 10, 100, false, 0x18999c121159a88cull},  // the first attempt fails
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

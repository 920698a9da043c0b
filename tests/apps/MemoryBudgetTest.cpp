// The memory estimate runs high for the levels it is made for: the grid and
// the dressed objects of real levels stay within it, over settings that
// stretch it every way (many rooms, large rooms, rooms of every size).
#include <gtest/gtest.h>

#include <memory>

#include "apps/dungeon/LevelRun.h"
#include "apps/dungeon/MemoryBudget.h"
#include "content/GameTheme.h"
#include "dressing/LevelTheme.h"

namespace {

TEST(MemoryBudget, EstimateHoldsTheGridAndTheObjectsOfRealLevels) {
  ThemeLoadResult loaded = content::loadGameTheme("greybox_3d");
  ASSERT_TRUE(loaded.ok()) << loaded.faultText();
  auto theme = std::make_shared<const LevelTheme>(std::move(*loaded.theme));
  struct Case {
    const char* name;
    int rooms, minRoom, maxRoom;
  };
  const Case cases[] = {
      {"default", 20, 4, 8},       {"many rooms", 400, 4, 8}, {"large rooms", 12, 60, 90},
      {"crowded", 60, 20, 40},     {"every size", 80, 1, 40},
  };
  dungeon::LevelRun run;
  run.setTheme(theme);
  for (const Case& c : cases) {
    dungeon::GenerationSettings s;
    s.numberOfRooms = c.rooms;
    s.minRoomSize = c.minRoom;
    s.maxRoomSize = c.maxRoom;
    s.percentageObstacles = 5;  // obstacles cost time, not memory
    dungeon::MemoryOptions options;
    options.dressed = true;
    const dungeon::MemoryEstimate estimate = dungeon::estimateMemory(s, options);
    for (int seed = 1; seed <= 3; ++seed) {
      SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(seed));
      const dungeon::RunResult r = run.generate(s, seed, 100);
      ASSERT_TRUE(r.ok) << r.failure;
      const double cells = double(run.manager().xSize) * run.manager().ySize;
      EXPECT_LE(cells, estimate.cells);
      EXPECT_LE(double(run.spawns().records().size()), estimate.objects);
      // High, but not so high that it refuses what a machine could hold.
      EXPECT_GE(5 * cells, estimate.cells);
    }
  }
}

TEST(MemoryBudget, RefusalGivesTheFigureAndTheWayOut) {
  dungeon::GenerationSettings s;
  s.numberOfRooms = 20000;
  const dungeon::MemoryEstimate e = dungeon::estimateMemory(s, {});
  const std::string refusal = dungeon::checkMemoryBudget(e, dungeon::kDefaultMemoryBudgetGiB);
  EXPECT_NE(refusal.find("31.3 GiB"), std::string::npos) << refusal;
  EXPECT_NE(refusal.find("40008 x 40008"), std::string::npos) << refusal;
  EXPECT_NE(refusal.find("--memory-budget"), std::string::npos) << refusal;
  EXPECT_EQ(dungeon::checkMemoryBudget(e, 40), "");
}

}  // namespace

// `dungeon stats` gives the same table with any number of jobs: the same
// levels, failures, means, maxima, largest level and worst seed; only the
// timing lines differ.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "apps/dungeon/Stats.h"
#include "content/GameTheme.h"
#include "dressing/LevelTheme.h"

namespace {

std::string tableWithoutTimes(const dungeon::GenerationSettings& settings, dungeon::StatsOptions options, int jobs) {
  options.jobs = jobs;
  std::ostringstream out;
  dungeon::runStats(out, settings, options);
  std::istringstream lines(out.str());
  std::string kept, line;
  while (std::getline(lines, line))
    if (line.rfind("time per level", 0) != 0 && line.rfind("jobs", 0) != 0) kept += line + "\n";
  return kept;
}

TEST(StatsJobs, SeveralJobsGiveTheTableOfOne) {
  ThemeLoadResult loaded = content::loadGameTheme("greybox_3d");
  ASSERT_TRUE(loaded.ok()) << loaded.faultText();
  const auto theme = std::make_shared<const LevelTheme>(std::move(*loaded.theme));

  struct Case {
    const char* name;
    std::int64_t first, last;
    int rooms, minSize, maxSize, maxAttempts;
    float mainPct;
    bool dressed;
    const char* mustShow;  // a line the table must hold, so the case tests what it is for
  };
  const Case cases[] = {
      {"default levels", -250, 249, 20, 4, 8, 1000, 40, false, "levels             500"},
      {"seeds that fail", 0, 399, 8, 2, 6, 1, 60, false, "seeds without level "},
      // Small levels: many share the largest area with other sides, so the
      // largest level shown is the first seed's of the range.
      {"largest area shared", 0, 599, 5, 2, 3, 1000, 60, false, "largest"},
      {"dressed and walked", 0, 149, 20, 4, 8, 1000, 40, true, "through the doors"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dungeon::GenerationSettings settings;
    settings.numberOfRooms = c.rooms;
    settings.minRoomSize = c.minSize;
    settings.maxRoomSize = c.maxSize;
    settings.percentageMainRooms = c.mainPct;
    dungeon::StatsOptions options;
    options.first = c.first;
    options.last = c.last;
    options.maxAttempts = c.maxAttempts;
    if (c.dressed) options.theme = theme;
    const std::string one = tableWithoutTimes(settings, options, 1);
    ASSERT_NE(one.find(c.mustShow), std::string::npos) << one;
    for (int jobs : {2, 3, 7}) EXPECT_EQ(tableWithoutTimes(settings, options, jobs), one) << jobs << " jobs";
  }
}

}  // namespace

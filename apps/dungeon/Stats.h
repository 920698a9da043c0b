#pragma once
#include <cstdint>
#include <memory>
#include <ostream>

#include "apps/dungeon/LevelRun.h"

namespace dungeon {

struct StatsOptions {
  std::int64_t first = 0;
  std::int64_t last = 0;
  int maxAttempts = 1000;
  bool progress = false;  // a progress bar on standard error
  // Levels are dressed with this theme and walked through their doors;
  // without one the bare layout is walked.
  std::shared_ptr<const LevelTheme> theme;
  // Seeds generated at once, each job on a thread of its own; the table is
  // the same for any number.
  int jobs = 1;
};

// One job per processor core.
int defaultStatsJobs();

// Generates every seed of the range and prints the table; returns the
// number of seeds that gave no level.
int runStats(std::ostream& out, const GenerationSettings& settings, const StatsOptions& options);

}  // namespace dungeon

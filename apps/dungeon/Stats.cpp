/*
 * Generates a level for each seed in a range and prints totals, means and maxima as a table. One
 * LevelRun is reused for all seeds, so the figures of a level are taken right after its generate
 * call, before the next seed replaces it. Only successful seeds enter the Summary values; failed
 * ones are just counted. The table goes to the given stream and the progress bar to standard
 * error, so the two can be redirected apart.
 */
#include "apps/dungeon/Stats.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iomanip>

namespace dungeon {
namespace {

// The maximum starts at 0, which suits the counts and times added here but would be wrong for
// negative values.
struct Summary {
  double sum = 0, max = 0;
  void add(double v) {
    sum += v;
    max = std::max(max, v);
  }
};

void drawProgress(std::int64_t done, std::int64_t total) {
  const int width = 40;
  // The width must match the 40 hash signs in the literal below, which the format cuts to length:
  // 5 of 20 gives 10 signs and 25%. The max with 1 avoids a division by zero.
  int filled = static_cast<int>(width * done / std::max<std::int64_t>(total, 1));
  std::fprintf(stderr, "\r[%.*s%*s] %3d%% %lld/%lld", filled, "########################################",
               width - filled, "", static_cast<int>(100 * done / std::max<std::int64_t>(total, 1)),
               static_cast<long long>(done), static_cast<long long>(total));
  std::fflush(stderr);
}

}  // namespace

int runStats(std::ostream& out, const GenerationSettings& settings, const StatsOptions& options) {
  LevelRun run;
  // Both ends count, so 5..7 is 3 seeds.
  const std::int64_t total = options.last - options.first + 1;
  std::int64_t levels = 0, failedSeeds = 0, failedAttempts = 0;
  Summary cells, side, connected, mains, obstacles, ms;
  int largestX = 0, largestY = 0;
  auto lastDraw = std::chrono::steady_clock::now();

  // The counter has 64 bits because the last seed may be 2147483647, which a 32-bit counter could
  // not step past.
  for (std::int64_t s = options.first; s <= options.last; ++s) {
    RunResult r = run.generate(settings, static_cast<std::int32_t>(s), options.maxAttempts);
    // A successful run counts its last attempt too: 4 attempts with a level mean 3 failures.
    failedAttempts += r.ok ? r.attempts - 1 : r.attempts;
    if (!r.ok) {
      ++failedSeeds;
    } else {
      ++levels;
      const LevelManager& lm = run.manager();
      const double c = double(lm.xSize) * lm.ySize;
      // Largest by area, with both sides taken from the same level; double keeps the product from
      // overflowing int.
      if (c > double(largestX) * largestY) {
        largestX = lm.xSize;
        largestY = lm.ySize;
      }
      cells.add(c);
      connected.add(double(run.builder().lastConnectedRooms().size()));
      mains.add(double(run.builder().lastMainRoomIDs().size()));
      int obs = 0;
      for (TileType t : lm.levelAddonGrid.cells()) obs += t == TileType::PermanentObstacle;
      obstacles.add(obs);
      ms.add(r.seconds * 1000.0);
    }
    auto now = std::chrono::steady_clock::now();
    // Redraws at most about ten times a second, but always for the last seed, so the bar ends at
    // 100%.
    if (options.progress && (now - lastDraw > std::chrono::milliseconds(100) || s == options.last)) {
      drawProgress(s - options.first + 1, total);
      lastDraw = now;
    }
  }
  if (options.progress) std::fputc('\n', stderr);

  // Gives 0 instead of dividing by zero when no seed produced a level.
  auto mean = [&](const Summary& x) { return levels ? x.sum / double(levels) : 0.0; };
  out << std::fixed << std::setprecision(2);
  out << "seeds              " << options.first << ".." << options.last << " (" << total << ")\n";
  out << "levels             " << levels << "\n";
  out << "seeds without level " << failedSeeds << "\n";
  out << "failed attempts    " << failedAttempts << "\n";
  out << "grid cells         mean " << mean(cells) << ", largest " << largestX << " x " << largestY << "\n";
  out << "rooms scattered    " << settings.numberOfRooms << "\n";
  out << "main rooms         mean " << mean(mains) << ", max " << mains.max << "\n";
  out << "connected rooms    mean " << mean(connected) << ", max " << connected.max << "\n";
  out << "obstacles          mean " << mean(obstacles) << ", max " << obstacles.max << "\n";
  out << "time per level     mean " << mean(ms) << " ms, max " << ms.max << " ms\n";
  // Clamped because the count can exceed int: 2^32 failed seeds would otherwise be cut to 0 and
  // look like success.
  return static_cast<int>(std::min<std::int64_t>(failedSeeds, 1 << 30));
}

}  // namespace dungeon

#include "apps/dungeon/Stats.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iomanip>

#include "dressing/LevelWalk.h"
#include "dressing/SpawnReport.h"

namespace dungeon {
namespace {

struct Summary {
  double sum = 0, max = 0;
  void add(double v) {
    sum += v;
    max = std::max(max, v);
  }
};

void drawProgress(std::int64_t done, std::int64_t total) {
  const int width = 40;
  int filled = static_cast<int>(width * done / std::max<std::int64_t>(total, 1));
  std::fprintf(stderr, "\r[%.*s%*s] %3d%% %lld/%lld", filled, "########################################",
               width - filled, "", static_cast<int>(100 * done / std::max<std::int64_t>(total, 1)),
               static_cast<long long>(done), static_cast<long long>(total));
  std::fflush(stderr);
}

// Floor cells of the last level that cannot be reached from its entrance.
int unreachedFloor(LevelRun& run, bool dressed) {
  const LevelManager& lm = run.manager();
  const dressing::WalkGrid grid = dressed ? dressing::dressedWalkGrid(lm, dressing::buildSpawnReport(lm, run.spawns()).list)
                                          : dressing::bareWalkGrid(lm);
  return dressing::walkFrom(grid, dressing::entranceCell(lm)).unreachedCells();
}

}  // namespace

int runStats(std::ostream& out, const GenerationSettings& settings, const StatsOptions& options) {
  LevelRun run;
  run.setTheme(options.theme);
  const std::int64_t total = options.last - options.first + 1;
  std::int64_t levels = 0, failedSeeds = 0, failedAttempts = 0;
  Summary cells, side, connected, mains, obstacles, ms;
  int largestX = 0, largestY = 0;
  // Levels with floor that cannot be reached on foot from the entrance, and
  // the one with the most such cells.
  std::int64_t cutOff = 0, worstSeed = 0;
  int worstCells = 0;
  auto lastDraw = std::chrono::steady_clock::now();

  for (std::int64_t s = options.first; s <= options.last; ++s) {
    RunResult r = run.generate(settings, static_cast<std::int32_t>(s), options.maxAttempts);
    failedAttempts += r.ok ? r.attempts - 1 : r.attempts;
    if (!r.ok) {
      ++failedSeeds;
    } else {
      ++levels;
      const LevelManager& lm = run.manager();
      const double c = double(lm.xSize) * lm.ySize;
      if (c > double(largestX) * largestY) {
        largestX = lm.xSize;
        largestY = lm.ySize;
      }
      cells.add(c);
      connected.add(double(run.builder().lastConnectedRooms().size()));
      mains.add(double(run.builder().lastMainRoomIDs().size()));
      int obs = 0;
      for (TileType t : lm.levelAddonGrid.cells())
        obs += t == TileType::PermanentObstacle || t == TileType::TemporaryObstacle;
      obstacles.add(obs);
      ms.add(r.seconds * 1000.0);
      const int unreached = unreachedFloor(run, r.dressed);
      if (unreached > 0) ++cutOff;
      if (unreached > worstCells) {
        worstCells = unreached;
        worstSeed = s;
      }
    }
    auto now = std::chrono::steady_clock::now();
    if (options.progress && (now - lastDraw > std::chrono::milliseconds(100) || s == options.last)) {
      drawProgress(s - options.first + 1, total);
      lastDraw = now;
    }
  }
  if (options.progress) std::fputc('\n', stderr);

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
  out << "unreachable floor  " << cutOff << " levels";
  if (cutOff) out << ", most " << worstCells << " cells (seed " << worstSeed << ")";
  out << (options.theme ? " (walked through the doors of the dressed level)\n" : " (walked over the bare layout)\n");
  out << "time per level     mean " << mean(ms) << " ms, max " << ms.max << " ms\n";
  return static_cast<int>(std::min<std::int64_t>(failedSeeds, 1 << 30));
}

}  // namespace dungeon

#include "apps/dungeon/Stats.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cstdio>
#include <exception>
#include <iomanip>
#include <span>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include "apps/dungeon/Progress.h"
#include "dressing/LevelTheme.h"
#include "dressing/LevelWalk.h"
#include "dressing/SpawnReport.h"
#include "engine/core/Templates.h"
#include "generation/KindBits.h"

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


// Floor cells of the last level that cannot be reached from its entrance.
int unreachedFloor(LevelRun& run, bool dressed) {
  const LevelManager& lm = run.manager();
  if (!dressed) return dressing::unreachedBareFloor(lm);
  const dressing::WalkGrid grid = dressing::dressedWalkGrid(lm, dressing::buildSpawnReport(lm, run.spawns()).list);
  return dressing::walkFrom(grid, dressing::entranceCell(lm)).unreachedCells();
}

// The cells marked as obstacles, tested sixteen at a time and counted as the
// bits of a word rather than with a test per cell.
int obstacleCells(const LevelManager& lm) {
  constexpr generation::KindSet obstacle = generation::kinds({TileType::PermanentObstacle, TileType::TemporaryObstacle});
  const std::span<const TileType> cells = lm.levelAddonGrid.cells();
  int count = 0;
  for (std::size_t at = 0; at < cells.size(); at += 64) {
    const int n = static_cast<int>(std::min<std::size_t>(64, cells.size() - at));
    count += std::popcount(generation::kindBits<obstacle>(cells.data() + at, n, n));
  }
  return count;
}

}  // namespace

namespace {

// What the table sums up over a part of the seed range. Parts merge in any
// order into the same figures: the sums are of whole numbers (exact in
// doubles far beyond any range of 32-bit seeds), and the largest level and
// the level with the most unreachable floor are the first such seed.
struct Tally {
  std::int64_t levels = 0, failedSeeds = 0, failedAttempts = 0;
  Summary cells, connected, mains, obstacles, ms;
  int largestX = 0, largestY = 0;
  std::int64_t largestSeed = 0;
  // Levels with floor that cannot be reached on foot from the entrance, and
  // the one with the most such cells.
  std::int64_t cutOff = 0, worstSeed = 0;
  int worstCells = 0;

  void add(std::int64_t seed, const RunResult& r, LevelRun& run) {
    failedAttempts += r.ok ? r.attempts - 1 : r.attempts;
    if (!r.ok) {
      ++failedSeeds;
      return;
    }
    ++levels;
    const LevelManager& lm = run.manager();
    const double c = double(lm.xSize) * lm.ySize;
    if (c > double(largestX) * largestY) {
      largestX = lm.xSize;
      largestY = lm.ySize;
      largestSeed = seed;
    }
    cells.add(c);
    connected.add(double(run.builder().lastConnectedRooms().size()));
    mains.add(double(run.builder().lastMainRoomIDs().size()));
    obstacles.add(obstacleCells(lm));
    ms.add(r.seconds * 1000.0);
    const int unreached = unreachedFloor(run, r.dressed);
    if (unreached > 0) ++cutOff;
    if (unreached > worstCells) {
      worstCells = unreached;
      worstSeed = seed;
    }
  }

  void merge(const Tally& o) {
    levels += o.levels;
    failedSeeds += o.failedSeeds;
    failedAttempts += o.failedAttempts;
    for (auto [mine, theirs] : {std::pair{&cells, &o.cells}, {&connected, &o.connected}, {&mains, &o.mains},
                                {&obstacles, &o.obstacles}, {&ms, &o.ms}}) {
      mine->sum += theirs->sum;
      mine->max = std::max(mine->max, theirs->max);
    }
    const double area = double(largestX) * largestY, otherArea = double(o.largestX) * o.largestY;
    if (otherArea > area || (otherArea == area && otherArea > 0 && o.largestSeed < largestSeed)) {
      largestX = o.largestX;
      largestY = o.largestY;
      largestSeed = o.largestSeed;
    }
    cutOff += o.cutOff;
    if (o.worstCells > worstCells || (o.worstCells == worstCells && o.worstCells > 0 && o.worstSeed < worstSeed)) {
      worstCells = o.worstCells;
      worstSeed = o.worstSeed;
    }
  }
};

// The seeds are handed out in blocks, so that fast and slow levels even out
// between the jobs.
constexpr std::int64_t kSeedsPerBlock = 64;

class Progress {
 public:
  Progress(bool show, std::int64_t total) : show_(show), total_(total) {}
  void draw(std::int64_t done, bool last) {
    if (!show_) return;
    const auto now = std::chrono::steady_clock::now();
    if (last || now - lastDraw_ > std::chrono::milliseconds(100)) {
      drawProgress(done, total_);
      lastDraw_ = now;
    }
  }
  ~Progress() {
    if (show_) std::fputc('\n', stderr);
  }

 private:
  bool show_;
  std::int64_t total_;
  std::chrono::steady_clock::time_point lastDraw_ = std::chrono::steady_clock::now();
};

// Readies, on this thread, every template the theme names, so that jobs only
// ever read them: a template is prepared at its first copy.
void prepareTemplates(const LevelTheme& theme) {
  eng::Engine scratch;
  for (const ThemeNode& n : theme.nodes)
    if (const GONode* g = std::get_if<GONode>(&n); g && g->tilePrefab)
      if (const eng::TemplateLibrary::Template* t = eng::templates().find(*g->tilePrefab))
        scratch.destroyImmediate(eng::templates().instantiate(*t));
}

// The table reads a dressed level from its spawn records only (the walk
// over the spawned pieces), so the copies can be root-only.
Tally runOneJob(const GenerationSettings& settings, const StatsOptions& options, Progress& progress) {
  LevelRun run;
  run.setTheme(options.theme);
  run.setListingOnly(true);
  Tally tally;
  for (std::int64_t s = options.first; s <= options.last; ++s) {
    tally.add(s, run.generate(settings, static_cast<std::int32_t>(s), options.maxAttempts), run);
    progress.draw(s - options.first + 1, s == options.last);
  }
  return tally;
}

Tally runJobs(const GenerationSettings& settings, const StatsOptions& options, int jobs, Progress& progress) {
  if (options.theme) prepareTemplates(*options.theme);
  const std::int64_t total = options.last - options.first + 1;
  std::atomic<std::int64_t> nextBlock{0}, done{0};
  std::atomic<bool> failed{false};
  std::vector<Tally> tallies(static_cast<std::size_t>(jobs));
  std::vector<std::exception_ptr> errors(static_cast<std::size_t>(jobs));
  std::vector<std::thread> threads;
  for (int j = 0; j < jobs; ++j)
    threads.emplace_back([&, j] {
      try {
        LevelRun run;
        run.setTheme(options.theme);
        run.setListingOnly(true);
        Tally& tally = tallies[static_cast<std::size_t>(j)];
        for (;;) {
          const std::int64_t from = nextBlock.fetch_add(kSeedsPerBlock);
          if (from >= total) break;
          const std::int64_t to = std::min(total, from + kSeedsPerBlock);
          for (std::int64_t i = from; i < to; ++i) {
            const std::int64_t s = options.first + i;
            tally.add(s, run.generate(settings, static_cast<std::int32_t>(s), options.maxAttempts), run);
          }
          done += to - from;
        }
      } catch (...) {
        errors[static_cast<std::size_t>(j)] = std::current_exception();
        nextBlock = total;  // the other jobs stop after their block
        failed = true;
      }
    });
  while (done.load() < total && !failed.load()) {
    progress.draw(done.load(), false);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  for (std::thread& t : threads) t.join();
  for (const std::exception_ptr& e : errors)
    if (e) std::rethrow_exception(e);
  progress.draw(total, true);
  Tally all;
  for (const Tally& t : tallies) all.merge(t);
  return all;
}

}  // namespace

int defaultStatsJobs() { return static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }

int runStats(std::ostream& out, const GenerationSettings& settings, const StatsOptions& options) {
  const std::int64_t total = options.last - options.first + 1;
  // More jobs than blocks of seeds would only wait.
  const std::int64_t blocks = (total + kSeedsPerBlock - 1) / kSeedsPerBlock;
  const int jobs = static_cast<int>(std::clamp<std::int64_t>(options.jobs, 1, blocks));
  Tally t;
  const auto start = std::chrono::steady_clock::now();
  {
    Progress progress(options.progress, total);
    t = jobs == 1 ? runOneJob(settings, options, progress) : runJobs(settings, options, jobs, progress);
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  auto mean = [&](const Summary& x) { return t.levels ? x.sum / double(t.levels) : 0.0; };
  out << std::fixed << std::setprecision(2);
  out << "seeds              " << options.first << ".." << options.last << " (" << total << ")\n";
  out << "levels             " << t.levels << "\n";
  out << "seeds without level " << t.failedSeeds << "\n";
  out << "failed attempts    " << t.failedAttempts << "\n";
  out << "grid cells         mean " << mean(t.cells) << ", largest " << t.largestX << " x " << t.largestY << "\n";
  out << "rooms scattered    " << settings.numberOfRooms << "\n";
  out << "main rooms         mean " << mean(t.mains) << ", max " << t.mains.max << "\n";
  out << "connected rooms    mean " << mean(t.connected) << ", max " << t.connected.max << "\n";
  out << "obstacles          mean " << mean(t.obstacles) << ", max " << t.obstacles.max << "\n";
  out << "unreachable floor  " << t.cutOff << " levels";
  if (t.cutOff) out << ", most " << t.worstCells << " cells (seed " << t.worstSeed << ")";
  out << (options.theme ? " (walked through the doors of the dressed level)\n" : " (walked over the bare layout)\n");
  out << "time per level     mean " << mean(t.ms) << " ms, max " << t.ms.max << " ms\n";
  out << "jobs               " << jobs << ", " << wall << " s in all\n";
  return static_cast<int>(std::min<std::int64_t>(t.failedSeeds, 1 << 30));
}

}  // namespace dungeon

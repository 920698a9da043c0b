// Layout generation: one attempt at the default settings, and whole layouts
// at 20, 200, 1000 and 2000 rooms with the time per grid cell; and the walk
// over a bare layout that `dungeon stats` makes for every level.
#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

#include "apps/dungeon/LevelRun.h"
#include "dressing/LevelWalk.h"

namespace {

void runLayouts(benchmark::State& state, int rooms) {
  dungeon::LevelRun run;
  dungeon::GenerationSettings s;
  s.numberOfRooms = rooms;
  double cells = 0, levels = 0, attempts = 0;
  std::int32_t seed = 0;
  for (auto _ : state) {
    auto r = run.generate(s, seed++, 1000);
    if (!r.ok) state.SkipWithError("no level");
    cells += double(run.manager().xSize) * run.manager().ySize;
    attempts += r.attempts;
    levels += 1;
  }
  state.counters["cells"] = benchmark::Counter(cells / levels);
  state.counters["attempts"] = benchmark::Counter(attempts / levels);
  // Seconds per grid cell, shown as ns by the inverted rate.
  state.counters["time_per_cell"] =
      benchmark::Counter(cells, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_DefaultLayout(benchmark::State& state) { runLayouts(state, 20); }
void BM_Layout(benchmark::State& state) { runLayouts(state, int(state.range(0))); }

// The bare walk of 256 default levels in turn, the time given per level: one
// level walked again and again would let the processor learn its branches.
void BM_BareWalk(benchmark::State& state) {
  dungeon::LevelRun run;
  run.setListingOnly(true);
  const dungeon::GenerationSettings s;
  struct Kept {
    Grid<TileType> kinds, marks;
  };
  std::vector<Kept> levels;
  for (std::int32_t seed = 0; levels.size() < 256; ++seed)
    if (run.generate(s, seed, 1000).ok) levels.push_back({run.manager().levelGrid, run.manager().levelAddonGrid});
  LevelManager& lm = run.manager();
  std::int64_t unreached = 0;
  for (auto _ : state)
    for (Kept& k : levels) {
      std::swap(lm.levelGrid, k.kinds);
      std::swap(lm.levelAddonGrid, k.marks);
      unreached += dressing::unreachedBareFloor(lm);
      std::swap(lm.levelGrid, k.kinds);
      std::swap(lm.levelAddonGrid, k.marks);
    }
  benchmark::DoNotOptimize(unreached);
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(levels.size()));
  state.counters["time_per_level"] = benchmark::Counter(double(state.iterations()) * double(levels.size()),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_BareWalk)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DefaultLayout)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Layout)->Arg(20)->Arg(200)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

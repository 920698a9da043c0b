// Layout generation: one attempt at the default settings, and whole layouts
// at 20, 200, 1000 and 2000 rooms with the time per grid cell.
#include <benchmark/benchmark.h>

#include "apps/dungeon/LevelRun.h"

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

}  // namespace

BENCHMARK(BM_DefaultLayout)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Layout)->Arg(20)->Arg(200)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

// Triangulation speed on random half-integer points (the same sets as the
// peer comparison in bench/peers) and on a co-circular lattice.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/peers/random_points.h"
#include "engine/geometry/Delaunay.h"

namespace {

void BM_DelaunayRandom(benchmark::State& state) {
  const std::vector<eng::DPoint> pts =
      bench::randomHalfPoints(static_cast<std::size_t>(state.range(0)), 42);
  std::size_t triangles = 0;
  for (auto _ : state) {
    auto tris = eng::delaunayTriangulate(pts);
    triangles = tris.size();
    benchmark::DoNotOptimize(tris.data());
  }
  state.counters["triangles"] = static_cast<double>(triangles);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DelaunayRandom)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);

// A whole-number lattice: the four corners of every square are co-circular.
void BM_DelaunayLattice(benchmark::State& state) {
  const auto side = static_cast<int>(state.range(0));
  std::vector<eng::DPoint> pts;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) pts.push_back({double(x), double(y)});
  for (auto _ : state) {
    auto tris = eng::delaunayTriangulate(pts);
    benchmark::DoNotOptimize(tris.data());
  }
  state.SetItemsProcessed(state.iterations() * side * side);
}
BENCHMARK(BM_DelaunayLattice)->Arg(316)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

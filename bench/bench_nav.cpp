// Navigation over dressed levels (greybox theme): the mesh build of a
// default level (seed 1, 20 rooms) and of a 200-room one, and a path query
// from the entrance to the exit of the default level.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "apps/dungeon/LevelRun.h"
#include "content/GameTheme.h"
#include "engine/nav/NavMeshSurface.h"

namespace {

std::shared_ptr<const LevelTheme> greybox() {
  // The static local runs the load once, on the first call, so every Level shares one theme and
  // later calls cost only a pointer copy. A theme that fails to load ends the program.
  static auto theme = [] {
    ThemeLoadResult r = content::loadGameTheme("greybox_3d");
    if (!r.ok()) {
      std::fprintf(stderr, "%s", r.faultText().c_str());
      std::abort();
    }
    return std::make_shared<const LevelTheme>(std::move(*r.theme));
  }();
  return theme;
}

// A dressed level with a surface over it, placed and scaled as the run scene does.
struct Level {
  dungeon::LevelRun run;
  // Points at a component of an object in run's engine, so it must not be used once run is gone.
  eng::NavMeshSurface* surface = nullptr;
  explicit Level(int rooms) {
    dungeon::GenerationSettings s;
    s.numberOfRooms = rooms;
    run.setTheme(greybox());
    if (!run.generate(s, 1, 1000).dressed) std::abort();
    const LevelManager& lm = run.manager();
    eng::SceneObject& o = run.engine().createObject("NavMesh");
    // Centres the object on the grid, whose y runs along world z: 40 by 30 cells give x = 20 *
    // tileSizeX, z = 15 * tileSizeY and a scale of (40, 1, 30).
    o.transform().setPosition({lm.xSize * 0.5f * lm.tileSizeX, 0, lm.ySize * 0.5f * lm.tileSizeY});
    o.transform().setLocalScale({static_cast<float>(lm.xSize), 1, static_cast<float>(lm.ySize)});
    surface = &o.addComponent<eng::NavMeshSurface>();
    surface->size = {14, 20, 14};
  }
  // The tag must exist in the level, as the found object is dereferenced directly.
  eng::Vec3 at(const char* tag) { return run.engine().findWithTag(tag)->transform().position(); }
};

void buildBench(benchmark::State& state, int rooms) {
  // Generation and dressing happen before the loop, so only the mesh builds are timed, each over
  // the same level.
  Level level(rooms);
  for (auto _ : state) {
    if (!level.surface->buildNavMesh()) std::abort();
  }
  state.counters["tiles"] = level.surface->navMesh()->tileCount();
  state.counters["polys"] = level.surface->navMesh()->polygonCount();
  state.counters["cellsX"] = level.run.manager().xSize;
  state.counters["cellsZ"] = level.run.manager().ySize;
}

void BM_NavBuildDefaultLevel(benchmark::State& state) { buildBench(state, 20); }
void BM_NavBuild200Rooms(benchmark::State& state) { buildBench(state, 200); }

void BM_PathQueryEntranceToExit(benchmark::State& state) {
  Level level(20);
  if (!level.surface->buildNavMesh()) std::abort();
  const eng::Vec3 from = level.at("Respawn");
  eng::SceneObject* exit = level.run.engine().find("Exit");
  // With no exit object the query runs from the entrance to itself.
  const eng::Vec3 to = exit ? exit->transform().position() : from;
  // One path object serves all iterations, so the counters below describe the last query.
  eng::NavPath path;
  for (auto _ : state) {
    level.surface->calculatePath(from, to, path);
    benchmark::DoNotOptimize(path.corners.data());
  }
  state.counters["corners"] = static_cast<double>(path.corners.size());
  state.counters["length"] = path.length();
  state.counters["complete"] = path.status == eng::NavPathStatus::Complete;
}

BENCHMARK(BM_NavBuildDefaultLevel)->Unit(benchmark::kMillisecond);
// Fixed at three iterations, while the other two leave the count to the library.
BENCHMARK(BM_NavBuild200Rooms)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PathQueryEntranceToExit)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

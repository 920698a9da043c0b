// Frame time of the Playground at 1280 x 720: the soldier on its motor under
// the follow camera, robots chasing it, the showcase of characters, physics
// and the dressed level beside the yard, drawn and presented as the game
// draws. Needs an OpenGL 3.3 context: run it under a display or xvfb-run
// (which gives Mesa's software renderer); without one it says so and exits
// successfully.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "SceneFrameBench.h"
#include "content/GameScenes.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Window.h"
#include "generation/LevelManager.h"

namespace {

eng::Window* gWindow = nullptr;

void BM_PlaygroundFrame(benchmark::State& state) {
  LevelManager::instance.reset();
  eng::Engine engine;
  const scenebench::SceneSystems systems = scenebench::addSceneSystems(engine, *gWindow);
  content::GameOptions options;
  content::registerGameScenes(engine, options);
  engine.scenes().loadScene(std::getenv("BENCH_SCENE") ? std::getenv("BENCH_SCENE") : "Playground");
  // The scene, the level beside it and the static batches settle first; the
  // player runs across the yard while the frames are timed.
  for (int i = 0; i < 90; ++i) engine.frame(1.0f / 60);
  systems.input.pressKey(eng::Key::W);
  scenebench::timeFrames(state, engine, systems.render, "bench_playground");
  LevelManager::instance.reset();
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::unique_ptr<eng::Window> window = scenebench::openWindow("bench_playground");
  if (!window) return 0;
  gWindow = window.get();
  const scenebench::TemporarySettings settings("bench_playground");
  benchmark::RegisterBenchmark("PlaygroundFrame", BM_PlaygroundFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(scenebench::framesToTime(300));
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

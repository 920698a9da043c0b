// The dungeon run's two speed figures:
//   DungeonRun/Frame: a frame of the run with ten robots hunting the
//     player, drawn at 1280 x 720 (under xvfb-run that is the software
//     renderer); needs an OpenGL window, and says so and skips without one;
//   DungeonRun/GenerateToPlayable: from GenerateNewLevel to a playable
//     default level (laid out, dressed, navigation mesh built, robots
//     released and hunting), headless, over ten seeds in turn.
// The player is kept standing and out of harm's way, so that every frame
// measured is a frame of the hunt.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "content/GameScenes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/render/WindowSystem.h"
#include "engine/settings/Settings.h"
#include "engine/ui/UiSystem.h"
#include "generation/LevelManager.h"
#include "play/PlayerVitals.h"
#include "scenes/MinimalScene_3D.h"
#include "scenes/RunHud.h"
#include "scenes/RunProgress.h"
#include "SceneFrameBench.h"

namespace {

eng::Window* gWindow = nullptr;

struct Run {
  std::unique_ptr<eng::Engine> engine;
  eng::RenderSystem* render = nullptr;
  RunProgress* progress = nullptr;
};

// The game's engine with the run loaded and its first level playable.
Run startRun(bool windowed) {
  Run r;
  LevelManager::instance.reset();
  r.engine = std::make_unique<eng::Engine>();
  eng::Engine& e = *r.engine;
  if (windowed) e.addSystem<eng::WindowSystem>(*gWindow);
  auto& input = e.addSystem<eng::InputSystem>();
  input.setScreenSize({1280, 720});
  eng::RenderOptions ro;
  r.render = windowed ? &e.addSystem<eng::RenderSystem>(*gWindow, ro) : &e.addSystem<eng::RenderSystem>(ro);
  e.addSystem<eng::UiSystem>();
  e.addSystem<eng::PhysicsWorld>();
  e.addSystem<eng::PhysicsWorld2D>();
  eng::AudioOptions audio;
  audio.device = eng::AudioOptions::Device::Silent;
  eng::AudioSystem::install(e, audio);
  content::GameOptions options;
  options.seed = 1;
  options.seedGiven = true;
  content::registerGameScenes(e, options);
  e.scenes().loadScene("DungeonRun");
  e.frame(1.0f / 60);
  r.progress = e.findObjectOfType<RunProgress>();
  if (auto* p = e.findObjectOfType<PlayerVitals>()) p->maxHitPoints = p->hitPoints = 1 << 30;
  for (int i = 0; i < 600 && r.progress && !r.progress->playing(); ++i) e.frame(1.0f / 60);
  return r;
}

void frameBench(benchmark::State& state) {
  Run r = startRun(true);
  if (!r.progress || !r.progress->playing()) {
    state.SkipWithError("the run's level did not become playable");
    return;
  }
  eng::Engine& e = *r.engine;
  for (int i = 0; i < 30; ++i) e.frame(1.0f / 60);  // settle: static batches, the hunt under way
  glFinish();
  double total = 0;
  long frames = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    e.frame(1.0f / 60);
    glFinish();
    total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    ++frames;
  }
  state.counters["meanMs"] = frames ? total / static_cast<double>(frames) : 0;
  state.counters["robots"] = RunHud::robotsLeft();
  state.counters["drawCalls"] = r.render->stats().drawCalls;
  state.counters["objects"] = static_cast<double>(e.objectCount());
  LevelManager::instance.reset();
}

void generateBench(benchmark::State& state) {
  Run r = startRun(false);
  if (!r.progress || !r.progress->playing()) {
    state.SkipWithError("the run's level did not become playable");
    return;
  }
  eng::Engine& e = *r.engine;
  MinimalScene_3D* run = MinimalScene_3D::instance.get();
  int seed = 0, frames = 0, levels = 0;
  for (auto _ : state) {
    eng::random().setSeed(++seed % 10);
    run->GenerateNewLevel();
    // The generation runs until the level's completion has been handled:
    // the player placed, the mesh built, the robots out.
    while (LevelManager::instance->generationRunning() && frames < 1 << 20) {
      e.frame(1.0f / 60);
      ++frames;
    }
    ++levels;
  }
  state.counters["framesPerLevel"] = levels ? static_cast<double>(frames) / levels : 0;
  state.counters["robots"] = RunHud::robotsLeft();
  LevelManager::instance.reset();
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  scenebench::TemporarySettings settings("bench_dungeon_run");
  std::unique_ptr<eng::Window> window = scenebench::openWindow("bench_dungeon_run");  // outlives the engines
  gWindow = window.get();
  if (gWindow) benchmark::RegisterBenchmark("DungeonRun/Frame", frameBench)->Unit(benchmark::kMillisecond)->UseRealTime();
  benchmark::RegisterBenchmark("DungeonRun/GenerateToPlayable", generateBench)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Iterations(20);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// Frame time of the last arena level at the height of its wave, at 1280 x
// 720: four robots alive at once hunting the player, who fights them with
// the scripted player's sticks (shots, hit sparks, wrecks), with physics,
// navigation, animation, the heads-up lines and the whole arena drawn and
// presented as the game draws. The player is kept standing so the wave
// never stops. Needs an OpenGL 3.3 context: run it under a display or
// xvfb-run (which gives Mesa's software renderer); without one it says so
// and exits successfully.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "SceneFrameBench.h"
#include "content/GameScenes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
#include "play/PlayerVitals.h"

namespace {

eng::Window* gWindow = nullptr;

void BM_ArenaWaveFrame(benchmark::State& state) {
  eng::Engine engine;
  eng::RenderSystem& render = scenebench::addSceneSystems(engine, *gWindow).render;
  eng::AudioOptions audio;
  audio.device = eng::AudioOptions::Device::Silent;
  eng::AudioSystem::install(engine, audio);
  content::GameOptions options;
  options.autoplay = true;
  content::registerGameScenes(engine, options);
  eng::settings().setInt("actoual_level", 24);
  engine.scenes().loadScene("Level24");
  engine.frame(1.0f / 60);
  PlayerVitals* vitals = engine.findObjectOfType<PlayerVitals>();
  // The wave builds up (a robot a frame) and the static batches settle.
  for (int i = 0; i < 60; ++i) engine.frame(1.0f / 60);
  long alive = 0, frames = 0;
  scenebench::timeFrames(state, engine, render, "bench_arena: level 24", [&] {
    if (vitals) vitals->Refill();
    alive += static_cast<long>(engine.findObjectsWithTag("Enemy1").size());
    ++frames;
  });
  std::printf("bench_arena: %.1f robots alive on average\n",
              frames ? static_cast<double>(alive) / static_cast<double>(frames) : 0);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::unique_ptr<eng::Window> window = scenebench::openWindow("bench_arena");
  if (!window) return 0;
  gWindow = window.get();
  const scenebench::TemporarySettings settings("bench_arena");
  benchmark::RegisterBenchmark("ArenaWaveFrame", BM_ArenaWaveFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(scenebench::framesToTime(600));
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

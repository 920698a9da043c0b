// Frame time of the last arena level at the height of its wave, at 1280 x
// 720: four robots alive at once hunting the player, who fights them with
// the scripted player's sticks (shots, hit effects, wrecks), with physics,
// animation, the heads-up lines and the whole arena drawn and presented as
// the game draws. The player is kept standing so the wave never stops.
// Needs an OpenGL 3.3 context: run it under a display or xvfb-run (which
// gives Mesa's software renderer); without one it says so and exits
// successfully.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "content/GameScenes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/render/WindowSystem.h"
#include "engine/settings/Settings.h"
#include "engine/ui/UiSystem.h"
#include "play/PlayerVitals.h"

namespace {

eng::Window* gWindow = nullptr;

void BM_ArenaWaveFrame(benchmark::State& state) {
  eng::Engine engine;
  engine.addSystem<eng::WindowSystem>(*gWindow);
  auto& input = engine.addSystem<eng::InputSystem>();
  input.setScreenSize({1280, 720});
  engine.addSystem<eng::PhysicsWorld>();
  auto& render = engine.addSystem<eng::RenderSystem>(*gWindow);
  engine.addSystem<eng::UiSystem>();
  eng::AudioOptions audio;
  audio.headless = true;
  eng::AudioSystem::install(engine, audio);
  content::GameOptions options;
  options.autoplay = true;
  content::registerGameScenes(engine, options);
  eng::settings().setInt("actoual_level", 24);
  engine.scenes().loadScene("Level24");
  engine.frame(1.0f / 60);
  PlayerVitals* vitals = engine.findObjectOfType<PlayerVitals>();
  // The wave builds up (one robot a frame) and the static batches settle.
  for (int i = 0; i < 60; ++i) engine.frame(1.0f / 60);
  glFinish();
  double total = 0, worst = 0;
  long frames = 0, alive = 0;
  for (auto _ : state) {
    if (vitals) vitals->Refill();
    auto t0 = std::chrono::steady_clock::now();
    engine.frame(1.0f / 60);
    glFinish();  // count the GPU's work, not only its queueing
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    total += ms;
    worst = std::max(worst, ms);
    alive += static_cast<long>(engine.findObjectsWithTag("Enemy1").size());
    ++frames;
  }
  state.counters["drawCalls"] = render.stats().drawCalls;
  state.counters["instances"] = render.stats().instances;
  state.counters["objects"] = static_cast<double>(engine.objectCount());
  state.counters["worst_ms"] = worst;
  const double n = frames ? static_cast<double>(frames) : 1;
  std::printf("bench_arena: %.2f ms per frame on average, %.2f ms at worst, over %ld frames, %.1f robots alive on average\n",
              total / n, worst, frames, static_cast<double>(alive) / n);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::unique_ptr<eng::Window> window;
  try {
    eng::WindowOptions wo;
    wo.title = "bench_arena";
    wo.width = 1280;
    wo.height = 720;
    wo.vsync = false;
    wo.resizable = false;
    window = std::make_unique<eng::Window>(wo);
  } catch (const eng::WindowError& e) {
    std::printf("bench_arena: skipped, no OpenGL window could be opened (%s); run it under xvfb-run\n", e.what());
    return 0;
  }
  gWindow = window.get();
  std::printf("bench_arena: %dx%d, %s | %s\n", window->drawableWidth(), window->drawableHeight(),
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
              reinterpret_cast<const char*>(glGetString(GL_VERSION)));
  // A settings store of its own, so the run leaves the player's progress alone.
  char folder[] = "/tmp/bench_arena.XXXXXX";
  if (!mkdtemp(folder)) return 1;
  eng::openSettings(folder);
  benchmark::RegisterBenchmark("ArenaWaveFrame", BM_ArenaWaveFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(600);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  eng::closeSettings();
  std::filesystem::remove_all(folder);
  return 0;
}

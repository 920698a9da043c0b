// Frame time of the explorable world's village at 1280 x 720, entered as the
// game enters it (the start-up scene's manager loads it and places the
// player): the soldier walking on its motor under the follow camera, the
// map camera, the villager, the clouds, the windmill and the toy cart,
// drawn and presented as the game draws. Needs an OpenGL 3.3 context: run
// it under a display or xvfb-run (which gives Mesa's software renderer);
// without one it says so and exits successfully.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

#include "content/GameScenes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/render/WindowSystem.h"
#include "engine/ui/UiSystem.h"

namespace {

eng::Window* gWindow = nullptr;

void BM_VillageFrame(benchmark::State& state) {
  eng::Engine engine;
  engine.addSystem<eng::WindowSystem>(*gWindow);
  auto& input = engine.addSystem<eng::InputSystem>();
  input.setScreenSize({1280, 720});
  auto& render = engine.addSystem<eng::RenderSystem>(*gWindow);
  engine.addSystem<eng::UiSystem>();
  engine.addSystem<eng::PhysicsWorld>();
  eng::AudioOptions audio;
  audio.device = eng::AudioOptions::Device::Silent;
  eng::AudioSystem::install(engine, audio);
  content::GameOptions options;
  content::registerGameScenes(engine, options);
  engine.scenes().loadScene("WorldStart");
  // The village loads, its static batches are built and the scene opens
  // from black; then the player walks toward the fountain while the frames
  // are timed.
  for (int i = 0; i < 90; ++i) engine.frame(1.0f / 60);
  input.pressKey(eng::Key::W);
  input.pressKey(eng::Key::LeftShift);
  glFinish();
  double total = 0, worst = 0;
  long frames = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    engine.frame(1.0f / 60);
    glFinish();  // count the GPU's work, not only its queueing
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    total += ms;
    worst = std::max(worst, ms);
    ++frames;
  }
  state.counters["drawCalls"] = render.stats().drawCalls;
  state.counters["instances"] = render.stats().instances;
  state.counters["objects"] = static_cast<double>(engine.objectCount());
  state.counters["worst_ms"] = worst;
  std::printf("bench_village: %s, %.2f ms per frame on average, %.2f ms at worst, over %ld frames\n",
              engine.scenes().activeScene().name.c_str(), frames ? total / static_cast<double>(frames) : 0, worst,
              frames);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::unique_ptr<eng::Window> window;
  try {
    eng::WindowOptions wo;
    wo.title = "bench_village";
    wo.width = 1280;
    wo.height = 720;
    wo.vsync = false;
    wo.resizable = false;
    window = std::make_unique<eng::Window>(wo);
  } catch (const eng::WindowError& e) {
    std::printf("bench_village: skipped, no OpenGL window could be opened (%s); run it under xvfb-run\n", e.what());
    return 0;
  }
  gWindow = window.get();
  std::printf("bench_village: %dx%d, %s | %s\n", window->drawableWidth(), window->drawableHeight(),
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
              reinterpret_cast<const char*>(glGetString(GL_VERSION)));
  benchmark::RegisterBenchmark("VillageFrame", BM_VillageFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

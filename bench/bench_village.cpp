// Frame time of the explorable world's village at 1280 x 720, entered as the
// game enters it (the start-up scene's manager loads it and places the
// player): the soldier running on its motor under the follow camera, the
// map camera, the villager, the clouds, the windmill and the toy cart,
// drawn and presented as the game draws. Needs an OpenGL 3.3 context: run
// it under a display or xvfb-run (which gives Mesa's software renderer);
// without one it says so and exits successfully.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "SceneFrameBench.h"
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
  // from black; then the player runs toward the fountain while the frames
  // are timed.
  for (int i = 0; i < 90; ++i) engine.frame(1.0f / 60);
  input.pressKey(eng::Key::W);
  scenebench::timeFrames(state, engine, render, "bench_village: " + engine.scenes().activeScene().name);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::unique_ptr<eng::Window> window = scenebench::openWindow("bench_village");
  if (!window) return 0;
  gWindow = window.get();
  const scenebench::TemporarySettings settings("bench_village");
  benchmark::RegisterBenchmark("VillageFrame", BM_VillageFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(scenebench::framesToTime(300));
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// Frame time of a greybox yard of thousands of objects, drawn the way the
// game draws (instanced groups and static batches) against one draw call per
// object, in one run. Needs an OpenGL 3.3 context: run it under a display or
// xvfb-run; without one it says so and exits successfully.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "SceneFrameBench.h"
#include "content/GameScenes.h"
#include "content/RenderTestScene.h"
#include "generation/LevelManager.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/render/WindowSystem.h"

namespace {

// One engine per scene variant, all drawing into the one window.
struct Scene {
  std::unique_ptr<eng::Engine> engine;
  eng::RenderSystem* render = nullptr;
};

eng::Window* gWindow = nullptr;
std::map<std::string, Scene> gScenes;
std::map<std::string, double> gMeanMs;

Scene makeScene(bool lowPoly, int objects) {
  Scene s;
  s.engine = std::make_unique<eng::Engine>();
  s.engine->addSystem<eng::WindowSystem>(*gWindow);
  eng::RenderOptions ro;
  ro.gui = false;
  s.render = &s.engine->addSystem<eng::RenderSystem>(*gWindow, ro);
  eng::Engine::BuildScope scope(*s.engine);
  content::RenderTestOptions o;
  o.objects = objects;
  o.staticShare = 0.3f;
  o.lowPoly = lowPoly;
  o.overlay = false;
  content::buildRenderTestScene(*s.engine, o);
  return s;
}

// The level viewer on the default dressed level (seed 0, default theme).
Scene makeViewerScene() {
  Scene s;
  LevelManager::instance.reset();
  s.engine = std::make_unique<eng::Engine>();
  s.engine->addSystem<eng::WindowSystem>(*gWindow);
  eng::RenderOptions ro;
  ro.gui = false;
  s.render = &s.engine->addSystem<eng::RenderSystem>(*gWindow, ro);
  content::GameOptions options;
  content::registerGameScenes(*s.engine, options);
  s.engine->scenes().loadScene("LevelViewer");
  s.engine->frame(1.0f / 60);
  for (int i = 0; i < 100; ++i) {
    s.engine->frame(1.0f / 60);
    LevelManager* lm = LevelManager::instance.get();
    if (lm && !lm->generationRunning() && lm->transform().childCount() > 0) break;
  }
  LevelManager::instance.reset();
  return s;
}

void frameBench(benchmark::State& state, const std::string& scene, bool perObject) {
  Scene& s = gScenes.at(scene);
  s.render->setDrawPerObject(perObject);
  s.engine->frame(1.0f / 60);  // settle (and build the static batches once)
  glFinish();
  scenebench::FrameClock clock;
  for (auto _ : state) {
    clock.start();
    scenebench::timedFrame(*s.engine);
    clock.stop();
  }
  const auto& st = s.render->stats();
  state.counters["drawCalls"] = st.drawCalls;
  state.counters["instances"] = st.instances;
  state.counters["objects"] = static_cast<double>(s.engine->objectCount());
  const std::string variant = scene + (perObject ? "/oneDrawPerObject" : "/instanced");
  clock.report(state);
  gMeanMs[variant] = clock.wallMs();
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  const int objects = 5000;
  std::unique_ptr<eng::Window> window = scenebench::openWindow("bench_render");  // outlives the engines
  if (!window) return 0;
  gWindow = window.get();
  const scenebench::TemporarySettings settings("bench_render");
  std::printf("bench_render: %d objects per scene\n", objects);
  // "yard": the RenderTest mix (smooth spheres and capsules); "coarse": the
  // same yard with 8-segment round shapes, closer to a level of boxes.
  // "viewer": the level viewer's default dressed level.
  const char* names[] = {"yard", "coarse", "viewer"};
  gScenes.emplace("yard", makeScene(false, objects));
  gScenes.emplace("coarse", makeScene(true, objects));
  gScenes.emplace("viewer", makeViewerScene());
  // BENCH_FRAMES fixes the number of timed frames; otherwise the library picks it.
  const int fixedFrames = scenebench::framesToTime(0);
  for (const char* name : names)
    for (bool perObject : {false, true}) {
      auto* b = benchmark::RegisterBenchmark(
          (std::string("RenderFrame/") + name + (perObject ? "/oneDrawPerObject" : "/instanced")).c_str(), frameBench,
          std::string(name), perObject);
      b->Unit(benchmark::kMillisecond)->UseRealTime();
      if (fixedFrames > 0) b->Iterations(fixedFrames);
    }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  for (const char* name : names) {
    const std::string n = name;
    double inst = gMeanMs.count(n + "/instanced") ? gMeanMs[n + "/instanced"] : 0;
    double per = gMeanMs.count(n + "/oneDrawPerObject") ? gMeanMs[n + "/oneDrawPerObject"] : 0;
    if (inst > 0 && per > 0)
      std::printf("bench_render: %-6s %.2f ms per frame instanced, %.2f ms one draw per object: %.1fx\n", name, inst, per,
                  per / inst);
  }
  gScenes.clear();
  return 0;
}

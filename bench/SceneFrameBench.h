#pragma once
// What the scene frame benchmarks share: one 1280 x 720 window without
// vsync for the whole program (none under no display: the program says so
// and exits successfully), the engine's systems for a scene in that window,
// and the timed loop, which counts each frame with
// the GPU's work (glFinish), reports the draw calls, instances, objects and
// the worst frame as counters, and prints the average and the worst.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/render/WindowSystem.h"
#include "engine/ui/UiSystem.h"

namespace scenebench {

// The window, or nullptr (with the reason printed) when none can be opened.
inline std::unique_ptr<eng::Window> openWindow(const char* program) {
  try {
    eng::WindowOptions wo;
    wo.title = program;
    wo.width = 1280;
    wo.height = 720;
    wo.vsync = false;
    wo.resizable = false;
    auto window = std::make_unique<eng::Window>(wo);
    std::printf("%s: %dx%d, %s | %s\n", program, window->drawableWidth(), window->drawableHeight(),
                reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
                reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    return window;
  } catch (const eng::WindowError& e) {
    std::printf("%s: skipped, no OpenGL window could be opened (%s); run it under xvfb-run\n", program, e.what());
    return nullptr;
  }
}

// The systems a game scene needs in the window, in the order they take part
// in a frame: window, input (on a 1280 x 720 screen), 3D physics, rendering, UI.
struct SceneSystems {
  eng::InputSystem& input;
  eng::RenderSystem& render;
};
inline SceneSystems addSceneSystems(eng::Engine& engine, eng::Window& window) {
  engine.addSystem<eng::WindowSystem>(window);
  auto& input = engine.addSystem<eng::InputSystem>();
  input.setScreenSize({1280, 720});
  engine.addSystem<eng::PhysicsWorld>();
  auto& render = engine.addSystem<eng::RenderSystem>(window);
  engine.addSystem<eng::UiSystem>();
  return {input, render};
}

// Times one engine frame of 1/60 s per iteration; `beforeFrame` (untimed)
// runs ahead of each. `what` starts the printed line.
inline void timeFrames(benchmark::State& state, eng::Engine& engine, eng::RenderSystem& render,
                       const std::string& what, const std::function<void()>& beforeFrame = {}) {
  glFinish();
  double total = 0, worst = 0;
  long frames = 0;
  for (auto _ : state) {
    if (beforeFrame) beforeFrame();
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
  std::printf("%s: %.2f ms per frame on average, %.2f ms at worst, over %ld frames\n", what.c_str(),
              frames ? total / static_cast<double>(frames) : 0, worst, frames);
}

}  // namespace scenebench

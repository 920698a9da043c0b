#pragma once
// What the frame benchmarks share: one window without vsync for the whole
// program (none under no display: the program says so and exits
// successfully), the engine's systems for a scene in that window, the timed
// frame and its clocks, and the timed loop of the scene benchmarks, which
// reports the draw calls, instances, objects and the worst frame as
// counters and prints the averages; and a settings store of its own for the
// run.
//
// A frame is timed on three clocks: the wall, the main thread's CPU and the
// CPU of every thread of the process (the software renderer shades on
// threads of its own, so the last is the whole cost of the frame on an idle
// machine, whatever the load of a shared one does to the wall). BENCH_FRAMES
// sets how many frames are timed.
//
// Under callgrind the timed frames alone are counted, and the set-up runs
// uninstrumented (fast); LP_NUM_THREADS=0 makes Mesa's software renderer
// shade on the main thread, so its work is counted too:
//   LP_NUM_THREADS=0 BENCH_FRAMES=20 xvfb-run -a valgrind --tool=callgrind
//     --instr-atstart=no build/bench/bench_playground
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <memory>
#include <string>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/render/WindowSystem.h"
#include "engine/settings/Settings.h"
#include "engine/ui/UiSystem.h"

namespace scenebench {

// The settings store open while this lives, in a new folder of the temporary
// directory that goes with it: the game opens its store before any scene, and
// the scenes' scripts read it (the pause menu's slot panels); the run leaves
// the player's own settings alone.
class TemporarySettings {
 public:
  explicit TemporarySettings(const char* program) {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(program) + ".XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error(std::string(program) + ": no temporary folder");
    folder_ = pattern;
    try {
      eng::openSettings(folder_);
    } catch (...) {
      remove();
      throw;
    }
  }
  ~TemporarySettings() {
    eng::closeSettings();
    remove();
  }
  TemporarySettings(const TemporarySettings&) = delete;
  TemporarySettings& operator=(const TemporarySettings&) = delete;

 private:
  void remove() {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  std::filesystem::path folder_;
};

// A window of the given size, or nullptr (with the reason printed) when no
// OpenGL 3.3 context can be had.
inline std::unique_ptr<eng::Window> openWindow(const char* program, int width = 1280, int height = 720) {
  try {
    eng::WindowOptions wo;
    wo.title = program;
    wo.width = width;
    wo.height = height;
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

// The number of frames to time: BENCH_FRAMES when set to a positive number.
inline int framesToTime(int fallback) {
  const char* s = std::getenv("BENCH_FRAMES");
  if (!s) return fallback;
  const int n = std::atoi(s);
  return n > 0 ? n : fallback;
}

// One timed frame of 1/60 s, drawn to the end (glFinish counts the GPU's
// work, not only its queueing). Kept out of line so profiles can select it
// by name.
[[gnu::noinline]] inline void timedFrame(eng::Engine& engine) {
  engine.frame(1.0f / 60);
  glFinish();
}

// Sums of the three clocks over the timed frames.
class FrameClock {
 public:
  // The first start switches callgrind's instrumentation on (it does
  // nothing outside valgrind); the report switches it off.
  void start() {
    if (frames_ == 0) CALLGRIND_START_INSTRUMENTATION;
    wall0_ = std::chrono::steady_clock::now();
    thread0_ = cpu(CLOCK_THREAD_CPUTIME_ID);
    process0_ = cpu(CLOCK_PROCESS_CPUTIME_ID);
  }
  void stop() {
    const double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall0_).count();
    wall_ += wall;
    worst_ = std::max(worst_, wall);
    thread_ += cpu(CLOCK_THREAD_CPUTIME_ID) - thread0_;
    process_ += cpu(CLOCK_PROCESS_CPUTIME_ID) - process0_;
    ++frames_;
  }
  long frames() const { return frames_; }
  double wallMs() const { return per(wall_); }
  double worstMs() const { return worst_; }
  double mainThreadMs() const { return per(thread_); }
  double allThreadsMs() const { return per(process_); }

  // The averages as counters of the benchmark.
  void report(benchmark::State& state) const {
    CALLGRIND_STOP_INSTRUMENTATION;
    state.counters["worst_ms"] = worst_;
    state.counters["main_cpu_ms"] = mainThreadMs();
    state.counters["all_cpu_ms"] = allThreadsMs();
  }
  // The averages as one line of text.
  void print(const std::string& label) const {
    std::printf("%s: %.2f ms per frame on average (%.2f ms at worst), CPU %.2f ms on the main thread, "
                "%.2f ms on all threads, over %ld frames\n",
                label.c_str(), wallMs(), worst_, mainThreadMs(), allThreadsMs(), frames_);
  }

 private:
  static double cpu(clockid_t id) {
    timespec ts{};
    clock_gettime(id, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
  }
  double per(double total) const { return frames_ ? total / static_cast<double>(frames_) : 0; }

  std::chrono::steady_clock::time_point wall0_;
  double thread0_ = 0, process0_ = 0;
  double wall_ = 0, worst_ = 0, thread_ = 0, process_ = 0;
  long frames_ = 0;
};

// Times one engine frame per iteration; `beforeFrame` (untimed) runs ahead
// of each. `what` starts the printed line.
inline void timeFrames(benchmark::State& state, eng::Engine& engine, eng::RenderSystem& render,
                       const std::string& what, const std::function<void()>& beforeFrame = {}) {
  glFinish();
  FrameClock clock;
  for (auto _ : state) {
    if (beforeFrame) beforeFrame();
    clock.start();
    timedFrame(engine);
    clock.stop();
  }
  state.counters["drawCalls"] = render.stats().drawCalls;
  state.counters["instances"] = render.stats().instances;
  state.counters["objects"] = static_cast<double>(engine.objectCount());
  clock.report(state);
  clock.print(what);
}

}  // namespace scenebench

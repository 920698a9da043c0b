// From pressing a level button in the main menu to the level's first frame,
// through the menu's fade, the loading scene, its fade and the switch: the
// wall-clock time of the whole road, and what it takes beyond the two
// one-second fades it is made to wait for.
//
// The engine runs as the game's window loop does (each frame advances by
// the real time the previous one took), headless: the renderer, the GUI and
// the UI do all their work except drawing on a GPU. Two paces: frames as
// fast as they come, and frames held to 60 per second as with vsync.
// The advertisement the level button asks for is left out (the service
// serves none here): the time a player spends watching one is not the load's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "content/GameScenes.h"
#include "engine/ads/AdsSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundManager.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "frontend/MainMenuController.h"
#include "generation/LevelManager.h"
#include "SceneFrameBench.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kPrescribedMs = 2000;  // the menu's fade and the loading scene's fade, one second each

struct Game {
  eng::Engine engine;
  Game() {
    engine.addSystem<eng::InputSystem>().setScreenSize({1280, 720});
    engine.addSystem<eng::RenderSystem>();
    engine.addSystem<eng::UiSystem>();
    eng::AudioOptions audio;
    audio.device = eng::AudioOptions::Device::Silent;
    eng::AudioSystem::install(engine, audio);
    eng::AdsOptions ads;
    ads.fill = false;
    eng::AdsSystem::install(engine, ads);
    eng::SoundManager::instance.reset();
    eng::registerSoundManagerTemplate();
    LevelManager::instance.reset();
    content::registerGameScenes(engine, {});
  }
};

// One road from the button to the level's first frame; the wall-clock milliseconds.
double levelStart(bool paced) {
  Game g;
  g.engine.scenes().loadScene("MainMenu");
  g.engine.runFrames(60);  // the menu's own fade from black is over
  auto* menu = g.engine.findObjectOfType<MainMenuController>();
  menu->FromMainMenuToStartMenu();
  g.engine.runFrames(30);
  menu->FromStartMenuToNewGame();
  g.engine.runFrames(30);
  eng::Transform* list = g.engine.find("Menu")->transform().find("LevelSelect/Items");
  eng::SceneObject* items = list ? &list->sceneObject() : nullptr;
  if (!items || items->transform().childCount() == 0) {
    std::fprintf(stderr, "bench_level_start: the level list has no button\n");
    std::abort();
  }
  auto* button = items->transform().child(0)->sceneObject().getComponent<eng::Button>();

  const auto start = Clock::now();
  button->click();
  auto last = start;
  auto tick = start;
  bool switched = false;
  for (int frame = 0; frame < 1000000; ++frame) {
    // Each frame advances by the real time since the one before (the first
    // by the moment since the press).
    const auto now = Clock::now();
    g.engine.frame(static_cast<float>(std::chrono::duration<double>(now - last).count()));
    last = now;
    if (switched) break;  // the level's first frame has run
    switched = g.engine.scenes().activeScene().name == "Level1";
    if (paced) {
      tick += std::chrono::microseconds(16667);
      std::this_thread::sleep_until(tick);
    }
  }
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void run(benchmark::State& state, bool paced) {
  double worst = 0, sum = 0;
  int n = 0;
  for (auto _ : state) {
    const double ms = levelStart(paced);
    state.SetIterationTime(ms / 1000.0);
    worst = std::max(worst, ms - kPrescribedMs);
    sum += ms - kPrescribedMs;
    ++n;
  }
  state.counters["beyond_fades_ms"] = n ? sum / n : 0;
  state.counters["worst_beyond_fades_ms"] = worst;
}

void BM_LevelButtonToFirstFrame_FreeRunning(benchmark::State& s) { run(s, false); }
void BM_LevelButtonToFirstFrame_60Hz(benchmark::State& s) { run(s, true); }
BENCHMARK(BM_LevelButtonToFirstFrame_FreeRunning)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LevelButtonToFirstFrame_60Hz)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  scenebench::TemporarySettings settings("bench_level_start");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

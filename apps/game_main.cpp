// The game. Runs in a window, or headless for tests and benchmarks.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>
#include <string>

#include "content/GameScenes.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/settings/SettingsStore.h"

int main(int argc, char** argv) {
  CLI::App app{"The dungeon action game."};
  bool headless = false;
  int frames = 0;
  std::string scene;
  std::string dataDir;
  content::GameOptions options;
  app.add_flag("--headless", headless, "Run without a window (fixed frame time of 1/60 s)");
  app.add_option("--frames", frames, "Stop after this many frames (0: run until closed)")->check(CLI::NonNegativeNumber);
  app.add_option("--scene", scene, "Scene to start with (default: the first scene of the game)");
  app.add_option("--data-dir", dataDir, "Folder of the settings file (default: $XDG_DATA_HOME/dungeon-action)");
  auto* seedOpt = app.add_option("--seed", options.seed, "Seed of the first generated level");
  CLI11_PARSE(app, argc, argv);
  options.seedGiven = seedOpt->count() > 0;

  try {
    eng::openSettings(dataDir);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "game: %s\n", e.what());
    return 2;
  }

  eng::Engine engine;
  content::registerGameScenes(engine, options);
  std::string first = scene.empty() ? content::defaultSceneName() : scene;
  if (engine.scenes().buildIndexOf(first) < 0) {
    std::fprintf(stderr, "game: unknown scene '%s'; scenes:", first.c_str());
    for (int i = 0; i < engine.scenes().sceneCount(); ++i)
      std::fprintf(stderr, " %s", engine.scenes().sceneName(i).c_str());
    std::fprintf(stderr, "\n");
    return 2;
  }
  engine.scenes().loadScene(first);

  if (!headless) {
    eng::logLine("No window yet: running headless");
    headless = true;
  }
  if (frames == 0) frames = 600;
  // The first frame performs the scene load requested above.
  engine.runFrames(frames + 1);
  return 0;
}

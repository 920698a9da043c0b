// The game. Runs in a window, or headless for tests and benchmarks.
#include <CLI/CLI.hpp>
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <limits>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "apps/cli/DecimalOptions.h"
#include "apps/cli/Parse.h"
#include "apps/cli/StandardOutput.h"
#include "content/GameScenes.h"
#include "content/GameTheme.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ads/AdsSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundManager.h"
#include "engine/input/InputSystem.h"
#include "engine/menu/GraphicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/StatsReporter.h"
#include "engine/render/Window.h"
#include "engine/render/WindowSystem.h"
#include "engine/settings/Settings.h"
#include "engine/ui/UiSystem.h"

namespace {

// Turns the command line into a running game and gives the process its exit code. Arguments, theme
// and settings come first, so that a refusal costs no window; then the window, the engine's
// systems and the scene list are set up, each step relying on the one before. The starting scene
// and the scripted key presses are queued ahead of the first frame, which carries out the load.
// After that one of two loops drives the engine: a counted one without a window, or a real-time
// one that feeds each frame's measured duration into the next and may end in a screenshot.
int run(int argc, char** argv) {
  CLI::App app{"The dungeon action game."};
  bool headless = false;
  int frames = 0;
  std::string scene;
  std::string dataDir;
  std::string screenshot;
  bool stats = false;
  eng::WindowOptions windowOptions;
  content::GameOptions options;
  app.add_flag("--headless", headless, "Run without a window (fixed frame time of 1/60 s)");
  constexpr int kRefused = cli::kBadArguments;
  auto* framesOpt = app.add_option("--frames", frames, "Stop after this many frames (0: run until closed)")
                        ->transform(cli::integerRange(0, std::numeric_limits<int>::max()));
  app.add_option("--scene", scene, "Scene to start with (default: the first scene of the game)");
  app.add_option("--data-dir", dataDir, "Folder of the settings file (default: $XDG_DATA_HOME/dungeon-action)");
  auto* seedOpt =
      app.add_option("--seed", options.seed, "Seed of the first generated level")->transform(cli::decimalInteger());
  std::string theme;
  app.add_option("--theme", theme, "Theme of the level viewer: a name from content/themes or a file");
  app.add_option("--screenshot", screenshot, "Write a PNG of the last of --frames N frames, then exit")
      ->needs(framesOpt);
  app.add_flag("--stats", stats, "Print frame time, draw calls, instances and objects as JSON to stderr");
  auto* fullscreenOpt = app.add_flag("--fullscreen", windowOptions.fullscreen, "Start in full screen (F11 toggles it)");
  // The exclamation mark makes --no-vsync store false in the same variable, so one count covers
  // both spellings.
  auto* vsyncOpt = app.add_flag("--vsync,!--no-vsync", windowOptions.vsync, "Wait for the display refresh (default: on)");
  auto* widthOpt =
      app.add_option("--width", windowOptions.width, "Window width")->transform(cli::integerRange(1, 16384));
  auto* heightOpt =
      app.add_option("--height", windowOptions.height, "Window height")->transform(cli::integerRange(1, 16384));
  std::vector<std::string> keyPresses;
  app.add_option("--key", keyPresses,
                 "Scripted key press FRAME:KEY (e.g. 30:Down, 40:Return), released a frame later; repeatable");
  int level = 0;
  auto* levelOpt = app.add_option("--level", level,
                                  "Play the arena levels as level N: stored as the chosen level, as the level list does")
                       ->transform(cli::integerRange(1, std::numeric_limits<int>::max()));
  app.add_flag("--autoplay", options.autoplay, "A scripted player fights the arena levels (demonstrations, screenshots)");
  // Zero stands for "not given": the accepted range starts at 0.001, so a value from the command
  // line cannot be mistaken for it.
  float frameTime = 0;
  app.add_option("--frame-time", frameTime,
                 "Advance the game this many seconds a frame instead of by the real time (recordings, screenshots)")
      ->transform(cli::decimalNumber())
      ->check(CLI::Range(0.001f, 1.0f));
  bool listScenes = false;
  app.add_flag("--list-scenes", listScenes, "Print the build list (index and name, one scene a line) and exit");
  app.footer("Exit codes: 0 done, 1 the run failed (no screenshot), 2 refused: a bad argument, no window or\n"
             "no data folder.");
  if (std::optional<int> refused = cli::parse(app, argc, argv, "game")) return *refused;
  // Handled ahead of the other checks, with an engine that only holds the scene list, so listing
  // opens no window and no settings.
  if (listScenes) {
    eng::Engine lister;
    content::registerGameScenes(lister, options);
    for (int i = 0; i < lister.scenes().sceneCount(); ++i) std::printf("%d %s\n", i, lister.scenes().sceneName(i).c_str());
    return 0;
  }
  // The count, not the value, tells a seed that was typed from the default, even when the two are
  // equal.
  options.seedGiven = seedOpt->count() > 0;
  // The pointer is good only while the local string lives unchanged, so theme must not be modified
  // after this line.
  if (!theme.empty()) options.theme = theme.c_str();
  if (headless && !screenshot.empty()) {
    std::fprintf(stderr, "game: --screenshot needs a window; leave out --headless\n");
    return kRefused;
  }
  // --frames 0 satisfies the needs() rule above, yet it means running until closed, which has no
  // last frame to capture.
  if (!screenshot.empty() && frames == 0) {
    std::fprintf(stderr, "game: --screenshot needs --frames N with N of at least 1\n");
    return kRefused;
  }
  // A theme is checked before anything starts, as the dungeon program does.
  if (!theme.empty()) {
    ThemeLoadResult loaded = content::loadGameTheme(theme);
    if (!loaded.ok()) {
      std::fprintf(stderr, "game: the theme %s is refused:\n%s", theme.c_str(), loaded.faultText().c_str());
      return kRefused;
    }
  }

  try {
    eng::openSettings(dataDir);
    // Has to follow openSettings. The store keeps the value under this exact key, so a changed
    // spelling would no longer match what is already stored.
    if (levelOpt->count()) eng::settings().setInt("actoual_level", level);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "game: %s\n", e.what());
    return kRefused;
  }

  // The window outlives the engine: the render system frees GL objects of its context.
  std::unique_ptr<eng::Window> window;
  if (!headless) {
    windowOptions.title = "Dungeon";
    // The graphics panel's stored choices, where the command line names none.
    eng::WindowOptions stored = windowOptions;
    eng::menu::applyStoredGraphics(eng::settings(), stored);
    // Each value is decided on its own: with 1920 x 1080 stored and only --width 800 given, the
    // window opens at 800 x 1080.
    if (!widthOpt->count()) windowOptions.width = stored.width;
    if (!heightOpt->count()) windowOptions.height = stored.height;
    if (!fullscreenOpt->count()) windowOptions.fullscreen = stored.fullscreen;
    if (!vsyncOpt->count()) windowOptions.vsync = stored.vsync;
    try {
      window = std::make_unique<eng::Window>(windowOptions);
    } catch (const eng::WindowError& e) {
      std::fprintf(stderr, "game: %s (use --headless to run without a window)\n", e.what());
      return kRefused;
    }
    // Without a display SDL falls back to a driver that draws nowhere. That
    // serves screenshots and timed runs; an open-ended session would run
    // invisibly forever, so it is refused unless the driver was asked for.
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL gives null when no video driver is initialised, and a std::string must not be built from
    // null, so the pointer is tested first.
    const bool invisible = driver && (std::string(driver) == "offscreen" || std::string(driver) == "dummy");
    if (invisible && frames == 0 && !std::getenv("SDL_VIDEODRIVER")) {
      std::fprintf(stderr,
                   "game: no display was found (video driver '%s'); start it in a desktop session, "
                   "or use --headless, or --frames N with --screenshot FILE\n",
                   driver);
      return kRefused;
    }
  }

  eng::Engine engine;
  eng::RenderSystem* render = nullptr;
  // Order matters: window events first, so that the frame's input sees them;
  // the UI after the renderer, which opens the GUI frame.
  if (window) engine.addSystem<eng::WindowSystem>(*window);
  auto& input = engine.addSystem<eng::InputSystem>();
  if (window) {
    input.setScreenSize({static_cast<float>(window->width()), static_cast<float>(window->height())});
    input.enableGamepads();
    // The listener keeps a reference to the input system, so window events may be delivered only
    // while that system exists.
    window->addEventListener([&input](const SDL_Event& e) { input.handleEvent(e); });
    render = &engine.addSystem<eng::RenderSystem>(*window);
  } else {
    input.setScreenSize({1280, 720});
    render = &engine.addSystem<eng::RenderSystem>();
  }
  engine.addSystem<eng::UiSystem>();
  engine.addSystem<eng::PhysicsWorld>();
  engine.addSystem<eng::PhysicsWorld2D>();
  eng::AudioOptions audio;
  audio.headless = headless;
  eng::AudioSystem::install(engine, audio);
  eng::registerSoundManagerTemplate();
  eng::AdsSystem::install(engine);

  content::registerGameScenes(engine, options);
  std::string first = scene.empty() ? content::defaultSceneName() : scene;
  // The lookup works only after the scenes are registered; a negative index means the name is not
  // in the list.
  if (engine.scenes().buildIndexOf(first) < 0) {
    std::fprintf(stderr, "game: unknown scene '%s' (--list-scenes prints them)\n", first.c_str());
    return kRefused;
  }
  // This is only a request. The first frame performs it, which is why both loops below run one
  // frame more than --frames asks for.
  engine.scenes().loadScene(first);
  // Scripted presses, for screenshots of a menu panel and headless runs.
  for (const std::string& press : keyPresses) {
    const auto colon = press.find(':');
    unsigned long long at = 0;
    eng::Key key = eng::Key::None;
    if (colon != std::string::npos) {
      try {
        std::size_t used = 0;
        at = std::stoull(press.substr(0, colon), &used);
        // Zero marks a bad frame number. In "30:Down" the colon is at 2 and two characters are
        // used, so 30 stands; in "3x:Down" only one is used, so the press is refused. An empty or
        // too large number throws and ends up as zero too.
        if (used != colon) at = 0;
      } catch (const std::exception&) {
        at = 0;
      }
      key = eng::keyFromName(press.substr(colon + 1));
    }
    if (at == 0 || key == eng::Key::None) {
      std::fprintf(stderr, "game: --key '%s' is not FRAME:KEY with a frame from 1 and a key name such as Down\n",
                   press.c_str());
      return kRefused;
    }
    // The key is captured by value because the callback runs long after this loop's variable is
    // gone.
    input.atFrame(at, [key](eng::InputSystem& in) { in.pressKey(key); });
    input.atFrame(at + 1, [key](eng::InputSystem& in) { in.releaseKey(key); });
  }

  eng::StatsReporter reporter([](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
  using Clock = std::chrono::steady_clock;
  // Reports only under --stats but returns the milliseconds regardless, since the real-time loop
  // takes its next step from them.
  auto measure = [&](Clock::time_point since) {
    double ms = std::chrono::duration<double, std::milli>(Clock::now() - since).count();
    if (stats) reporter.frame(ms, render->stats(), engine.objectCount());
    return ms;
  };

  if (headless) {
    // With no window to close, an unlimited run would never end; 600 frames of 1/60 s are ten
    // seconds of game time.
    if (frames == 0) frames = 600;
    // The first frame performs the scene load requested above.
    for (int i = 0; i < frames + 1; ++i) {
      auto start = Clock::now();
      // One frame per call, so that each is timed separately.
      engine.runFrames(1);
      measure(start);
    }
    if (stats) reporter.finish();
    return 0;
  }

  // Real time: each frame advances by the real time the previous one took.
  // With --frames N the loop stops after N frames of the scene (plus the
  // loading frame); the screenshot is read back from the last of them.
  const long total = frames > 0 ? frames + 1L : -1L;
  // No frame has been timed yet, so the first one takes a nominal step, even under --frame-time.
  float delta = 1.0f / 60.0f;
  for (long i = 0; (total < 0 || i < total) && !window->quitRequested(); ++i) {
    // Requested before the frame runs, so that this very frame is the one read back.
    if (!screenshot.empty() && i == total - 1) render->requestScreenshot(screenshot);
    auto start = Clock::now();
    engine.frame(delta);
    const float took = static_cast<float>(measure(start) / 1000.0);
    delta = frameTime > 0 ? frameTime : took;
  }
  if (stats) reporter.finish();

  if (!screenshot.empty()) {
    const eng::ScreenshotResult& r = render->screenshotResult();
    // A quit request can end the loop before the last frame, and then the screenshot was never
    // asked for; a capture that was made but failed is told apart below by ok.
    if (!r.done) {
      std::fprintf(stderr, "game: the window was closed before frame %d; no screenshot written\n", frames);
      return 1;
    }
    if (!r.ok) {
      std::fprintf(stderr, "game: %s\n", r.error.c_str());
      return 1;
    }
  }
  return 0;
}

}  // namespace

// What went to standard output (the build list, the help) must have arrived.
int main(int argc, char** argv) { return cli::finishStandardOutput(run(argc, argv), "game"); }

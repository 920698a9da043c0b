#pragma once
// A headless engine as the game sets it up (input on an 800 x 600 screen, UI,
// silent audio that records its plays, the advertising service), a fresh
// settings store in a temporary folder, and the log captured. Helpers click
// UI controls by their laid-out rectangles and tap keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ads/AdsSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/settings/Settings.h"
#include "engine/settings/TempDir.h"  // the settings tests' temporary folder
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFrame.h"
#include "engine/ui/UiSystem.h"

namespace gametest {

inline eng::AudioOptions silentAudio() {
  eng::AudioOptions o;
  o.device = eng::AudioOptions::Device::Silent;
  o.recordPlays = true;
  return o;
}

// Clicks a point of the immediate-mode GUI (pixels, origin top left): the
// button goes down for one frame and up the next.
inline void clickGuiAt(eng::Engine& engine, eng::InputSystem& input, eng::Vec2 at) {
  input.moveMouse({at.x, input.screenSize().y - at.y});
  input.pressMouse(0);
  engine.runFrames(1);
  input.releaseMouse(0);
  engine.runFrames(1);
}

// How many times a clip was started since the play log was last cleared.
inline int playsOf(const eng::AudioSystem& audio, const std::string& clip) {
  int n = 0;
  for (const auto& e : audio.playLog())
    if (e.clip == clip) ++n;
  return n;
}

// The game's engine set-up; GameFixture below is the same as a test fixture.
struct Game {
  settings_test::TempDir data;
  eng::LogCapture log;
  eng::Engine engine;
  eng::InputSystem& input = engine.addSystem<eng::InputSystem>();
  eng::UiSystem& ui = engine.addSystem<eng::UiSystem>();
  eng::AudioSystem& audio = eng::AudioSystem::install(engine, silentAudio());
  eng::AdsSystem& ads = eng::AdsSystem::install(engine);

  Game() {
    input.setScreenSize({800, 600});
    eng::openSettings(data.path());
    eng::SoundManager::instance.reset();
    eng::registerSoundManagerTemplate();
  }
  ~Game() {
    eng::SoundManager::instance.reset();
    eng::closeSettings();
  }

  eng::SettingsStore& store() { return eng::settings(); }

  // Reopens the store from its file, as a restart of the game would.
  void restart() {
    eng::closeSettings();
    eng::openSettings(data.path());
  }

  void run(int frames = 1) { engine.runFrames(frames); }
  void runSeconds(float s) { engine.runFrames(static_cast<int>(s * 60.0f + 0.5f)); }

  // Clicks the middle of an object's laid-out rectangle with the mouse.
  void click(const eng::SceneObject& target) {
    eng::UiFrame frame = eng::UiFrame::build(engine, input.screenSize());
    const eng::UiNode* n = frame.nodeOf(target);
    ASSERT_NE(n, nullptr) << target.name() << " is not laid out";
    eng::Vec2 p = n->screenRect.center();
    input.moveMouse(p);
    input.pressMouse(0);
    run();
    input.releaseMouse(0);
    run();
  }
  void clickGui(eng::Vec2 at) { clickGuiAt(engine, input, at); }
  void tapKey(eng::Key k) {
    input.pressKey(k);
    run();
    input.releaseKey(k);
    run();
  }

  // How many times a clip was started since the last clearPlays.
  int plays(const std::string& clip) const { return playsOf(audio, clip); }
  void clearPlays() { audio.clearPlayLog(); }
};

struct GameFixture : ::testing::Test, Game {};

}  // namespace gametest

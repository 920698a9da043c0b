#include "scenes/LevelViewer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Gui.h"
#include "generation/LevelManager.h"
#include "play/OrbitCamera.h"

namespace {
// The panel, in screen pixels from the top-left corner.
constexpr float kPanelX = 10, kPanelY = 10, kPanelW = 330, kPanelH = 132;

bool parseSeed(const std::string& text, std::int32_t& out) {
  long long v = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || p != text.data() + text.size() || v < -2147483648LL || v > 2147483647LL) return false;
  out = static_cast<std::int32_t>(v);
  return true;
}
}  // namespace

void LevelViewer::start() {
  seedText_ = std::to_string(seed);
  if (LevelManager* lm = levelManager.get(); lm && !subscribed_) {
    subscribed_ = true;
    // The level manager may outlive the viewer: a listener reaches the
    // viewer through a reference that reads as null once it is destroyed.
    eng::Ref<LevelViewer> self(this);
    lm->onLevelLayoutComplete.addListener([self] {
      if (self) self->onLayoutComplete();
    });
    lm->onLevelGenerationComplete.addListener([self] {
      if (self) self->onGenerationComplete();
    });
  }
  Regenerate();
}

bool LevelViewer::busy() const {
  const LevelManager* lm = levelManager.get();
  return lm && lm->generationRunning();
}

bool LevelViewer::Regenerate() {
  LevelManager* lm = levelManager.get();
  if (!lm) {
    status_ = "No level manager in the scene";
    return false;
  }
  if (busy()) return false;
  lm->is2D = is2D;
  lm->levelTheme = is2D ? theme2D : theme3D;
  lm->seed = seed;
  started_ = std::chrono::steady_clock::now();
  status_ = "Generating the layout of seed " + std::to_string(seed) + " ...";
  if (orbit) orbit->flat = is2D;
  lm->startTask(lm->GenerateLevel());
  return true;
}

void LevelViewer::SwitchLayout() {
  if (busy()) return;
  is2D = !is2D;
  Regenerate();
}

void LevelViewer::onLayoutComplete() {
  const LevelManager* lm = levelManager.get();
  status_ = "Dressing a " + std::to_string(lm->xSize) + " x " + std::to_string(lm->ySize) + " level ...";
  if (!lm->levelTheme) status_ = "Layout ready; no theme to dress it with";
}

void LevelViewer::onGenerationComplete() {
  LevelManager* lm = levelManager.get();
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started_).count();
  char line[200];
  std::snprintf(line, sizeof line, "Seed %d%s: %d x %d cells, %d objects, %d attempt%s, %.0f ms", seed,
                lm->seed != seed ? (" (built from " + std::to_string(lm->seed) + ")").c_str() : "", lm->xSize,
                lm->ySize, lm->transform().childCount(), lm->attemptsUsed(), lm->attemptsUsed() == 1 ? "" : "s", ms);
  status_ = line;
  if (OrbitCamera* cam = orbit.get()) {
    const float w = lm->tileSizeX * static_cast<float>(lm->xSize - 1);
    const float h = lm->tileSizeY * static_cast<float>(lm->ySize - 1);
    const eng::Vec3 origin = lm->transform().position();
    const eng::Vec3 centre = is2D ? origin + eng::Vec3(w / 2, -h / 2, 0) : origin + eng::Vec3(w / 2, 0, h / 2);
    cam->flat = is2D;
    cam->frame(centre, is2D ? std::max(w, h) * 0.5f : 0.5f * std::sqrt(w * w + h * h));
  }
}

void LevelViewer::onGUI() {
  using eng::Rect;
  eng::gui::box(Rect(kPanelX, kPanelY, kPanelW, kPanelH));
  eng::gui::label(Rect(kPanelX + 10, kPanelY + 8, 50, 22), "Seed");
  eng::gui::textField(Rect(kPanelX + 60, kPanelY + 6, 150, 24), seedText_, 11);
  const bool running = busy();
  if (eng::gui::button(Rect(kPanelX + 220, kPanelY + 6, 100, 24), running ? "Building..." : "Regenerate")) {
    std::int32_t s = 0;
    if (!parseSeed(seedText_, s)) {
      status_ = "The seed must be a whole number from -2147483648 to 2147483647";
    } else {
      seed = s;
      Regenerate();
    }
  }
  if (eng::gui::button(Rect(kPanelX + 10, kPanelY + 38, 150, 24), is2D ? "Layout: 2D (flat)" : "Layout: 3D"))
    SwitchLayout();
  if (eng::gui::button(Rect(kPanelX + 170, kPanelY + 38, 150, 24), "Next seed")) {
    if (!running) {
      seed = seed == 2147483647 ? -2147483647 - 1 : seed + 1;
      seedText_ = std::to_string(seed);
      Regenerate();
    }
  }
  eng::gui::label(Rect(kPanelX + 10, kPanelY + 70, kPanelW - 20, 56), status_);
  // Drags that start on the panel are not camera moves. The camera works in
  // pixels from the bottom-left corner, the panel from the top-left one.
  OrbitCamera* cam = orbit.get();
  auto* input = eng::engine().system<eng::InputSystem>();
  if (cam && input) {
    cam->ignoreX = kPanelX;
    cam->ignoreY = input->screenSize().y - (kPanelY + kPanelH);
    cam->ignoreW = kPanelW;
    cam->ignoreH = kPanelH;
  }
}

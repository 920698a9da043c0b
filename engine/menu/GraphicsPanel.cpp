/*
 * Keeps one set of choices and funnels each button press through the same path: a handler edits
 * the choices, then changed() stores them, applies them to the window and rewrites the captions.
 * start() fills the choices before the first captions are shown. The builder creates the widgets
 * and binds them to the component, and the lookup functions at the end find controls by the names
 * the builder gave them.
 */
#include "engine/menu/GraphicsPanel.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/menu/MenuWidgets.h"
#include "engine/render/WindowSystem.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace eng::menu {
namespace {

Window* gameWindow(const Engine& e) {
  WindowSystem* ws = e.system<WindowSystem>();
  return ws ? &ws->window() : nullptr;
}

}  // namespace

void GraphicsPanel::start() {
  GraphicsSettings defaults;
  // The window's present state serves as the defaults, so a choice missing from the store shows
  // what is on screen instead of the built-in values.
  if (Window* w = gameWindow(sceneObject().engine())) defaults = currentGraphics(*w);
  choices_ = settingsOpen() ? loadGraphicsSettings(settings(), defaults) : defaults;
  showCaptions();
}

void GraphicsPanel::stepResolution(int by) {
  if (resolutions.empty()) return;
  const int n = static_cast<int>(resolutions.size());
  auto it = std::find(resolutions.begin(), resolutions.end(), std::make_pair(choices_.width, choices_.height));
  int i;
  if (it != resolutions.end()) {
    i = static_cast<int>(it - resolutions.begin()) + by;
  } else {
    // A size not in the list (a resized window): step to the neighbour by area.
    const long area = static_cast<long>(choices_.width) * choices_.height;
    // Finds the first entry at least as large by area, which is the next step up; the entry before
    // it is the step down. At 1300 x 700 (910000) that is 1280 x 720 (921600), index 1, so
    // stepping down gives 1024 x 576.
    i = 0;
    while (i < n && static_cast<long>(resolutions[i].first) * resolutions[i].second < area) ++i;
    if (by < 0) --i;
  }
  // Wraps at both ends. The remainder of a negative number is negative in C++, hence the added n:
  // with 5 entries, -1 becomes 4, the last one, and 5 becomes 0.
  i = ((i % n) + n) % n;
  choices_.width = resolutions[i].first;
  choices_.height = resolutions[i].second;
  changed();
}

void GraphicsPanel::ToggleFullScreen() {
  choices_.fullscreen = !choices_.fullscreen;
  changed();
}

void GraphicsPanel::ToggleVsync() {
  choices_.vsync = !choices_.vsync;
  changed();
}

// Either half may be absent: without open settings only the window changes, and without a window
// only the store does. The captions show the choices, not a size read back from the window.
void GraphicsPanel::changed() {
  if (settingsOpen()) storeGraphicsSettings(settings(), choices_);
  if (Window* w = gameWindow(sceneObject().engine())) applyGraphicsSettings(*w, choices_);
  showCaptions();
}

void GraphicsPanel::showCaptions() {
  if (Text* t = resolutionText.get()) t->setText(std::to_string(choices_.width) + " x " + std::to_string(choices_.height));
  if (Text* t = fullscreenText.get()) t->setText(choices_.fullscreen ? "Full screen: on" : "Full screen: off");
  if (Text* t = vsyncText.get()) t->setText(choices_.vsync ? "Vsync: on" : "Vsync: off");
}

GraphicsPanel& buildGraphicsPanel(SceneObject& parent, Vec2 position) {
  Image& bg = panel(parent, "GraphicsPanel", position, {480, 330});
  SceneObject& root = bg.sceneObject();
  GraphicsPanel& p = root.addComponent<GraphicsPanel>();
  // Listeners capture this reference by value and test it at each click, so a click does nothing
  // once the reference yields null.
  Ref<GraphicsPanel> ref(p);
  auto on = [ref](void (GraphicsPanel::*fn)()) {
    return [ref, fn] {
      if (GraphicsPanel* q = ref.get()) (q->*fn)();
    };
  };
  title(root, "Title", "Graphics", {0, 125}, {400, 40});
  button(root, "Smaller", "<", {-150, 60}, {50, 40}).onClick.addListener(on(&GraphicsPanel::PreviousResolution));
  p.resolutionText = &label(root, "Resolution", "", {0, 60}, {220, 40});
  button(root, "Larger", ">", {150, 60}, {50, 40}).onClick.addListener(on(&GraphicsPanel::NextResolution));
  Button& fs = button(root, "FullScreen", "", {0, 0}, {300, 40});
  fs.onClick.addListener(on(&GraphicsPanel::ToggleFullScreen));
  p.fullscreenText = &captionOf(fs);
  Button& vs = button(root, "Vsync", "", {0, -55}, {300, 40});
  vs.onClick.addListener(on(&GraphicsPanel::ToggleVsync));
  p.vsyncText = &captionOf(vs);
  button(root, "Back", "Back", {0, -125}, {200, 40});
  return p;
}

Button* backButtonOf(const GraphicsPanel& panel) {
  // The name must match the one given in buildGraphicsPanel, otherwise the result is null.
  Transform* t = panel.transform().find("Back");
  return t ? t->sceneObject().getComponent<Button>() : nullptr;
}

SceneObject* firstControlOf(const GraphicsPanel& panel) {
  Transform* t = panel.transform().find("Larger");
  return t ? &t->sceneObject() : nullptr;
}

}  // namespace eng::menu

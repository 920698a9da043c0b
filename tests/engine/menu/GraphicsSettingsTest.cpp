// The graphics panel's stored choices.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "engine/menu/GraphicsPanel.h"
#include "engine/menu/GraphicsSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace {
using eng::menu::GraphicsSettings;

// Checks how graphics choices travel between the key store, the settings struct and the panel's
// texts. The first test writes raw integers into the store and reads them back through
// loadGraphicsSettings, and the second drives the panel, restarts, and expects a newly built panel
// to hold the same choices.
struct GraphicsFixture : gametest::GameFixture {};

TEST_F(GraphicsFixture, StoredChoicesOutOfRangeReadAsTheDefaults) {
  struct Case {
    const char* name;
    int width, height, fullscreen, vsync;  // -99: not stored
    GraphicsSettings expected;
  };
  // Full screen and vsync differ in the defaults, so a mix-up of the two flags would show.
  const GraphicsSettings d{1280, 720, false, true};
  // Each field falls back alone: 20000 x 900 keeps the 900 and takes only the width from the
  // defaults, giving 1280 x 900.
  const Case cases[] = {
      {"nothing stored", -99, -99, -99, -99, d},
      {"all stored", 1920, 1080, 1, 0, {1920, 1080, true, false}},
      {"too small", 100, 0, 1, 1, {1280, 720, true, true}},
      {"too large", 20000, 900, 0, 1, {1280, 900, false, true}},
      {"flags not 0 or 1", 1600, 900, 2, -1, {1600, 900, false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, keys written by the case before would pass for stored values where this one
    // has -99.
    store().deleteAll();
    if (c.width != -99) store().setInt("graphicsWidth", c.width);
    if (c.height != -99) store().setInt("graphicsHeight", c.height);
    if (c.fullscreen != -99) store().setInt("graphicsFullScreen", c.fullscreen);
    if (c.vsync != -99) store().setInt("graphicsVsync", c.vsync);
    EXPECT_EQ(eng::menu::loadGraphicsSettings(store(), d), c.expected);
  }
  eng::WindowOptions opts;
  store().setInt("graphicsWidth", 1600);
  eng::menu::applyStoredGraphics(store(), opts);
  EXPECT_EQ(opts.width, 1600);
}

TEST_F(GraphicsFixture, ThePanelStoresEachChangeAndOpensWithItAfterARestart) {
  auto& canvas = eng::ui::makeCanvas(engine, "Canvas", {800, 600}).sceneObject();
  eng::menu::GraphicsPanel* panel = &eng::menu::buildGraphicsPanel(canvas, {0, 0});
  run();
  EXPECT_EQ(panel->resolutionText->text, "1280 x 720");
  // Three steps from 1280 x 720 reach the last entry, so the fourth has to come round to the
  // first, 1024 x 576.
  panel->NextResolution();
  panel->NextResolution();
  panel->NextResolution();
  EXPECT_EQ(panel->resolutionText->text, "2560 x 1440");
  panel->NextResolution();
  EXPECT_EQ(panel->resolutionText->text, "1024 x 576") << "the list wraps";
  panel->ToggleFullScreen();
  panel->ToggleVsync();
  EXPECT_EQ(panel->fullscreenText->text, "Full screen: on");
  EXPECT_EQ(panel->vsyncText->text, "Vsync: off");

  restart();
  // The old canvas goes, and a frame runs, before the second panel is built, so what that panel
  // holds comes from the store.
  engine.destroy(&canvas);
  run();
  auto& again = eng::ui::makeCanvas(engine, "Canvas", {800, 600}).sceneObject();
  panel = &eng::menu::buildGraphicsPanel(again, {0, 0});
  run();
  EXPECT_EQ(panel->choices(), (GraphicsSettings{1024, 576, true, false}));

  // 1500 x 1000 has 1,500,000 pixels and 1600 x 900 has 1,440,000, so the step back lands on a
  // size that is wider but smaller in height and area. Ordering by width alone would not give
  // this.
  store().setInt("graphicsWidth", 1500);  // a size the list lacks steps to its neighbours
  store().setInt("graphicsHeight", 1000);
  engine.destroy(&again);
  run();
  panel = &eng::menu::buildGraphicsPanel(eng::ui::makeCanvas(engine, "C", {800, 600}).sceneObject(), {0, 0});
  run();
  panel->PreviousResolution();
  EXPECT_EQ(panel->resolutionText->text, "1600 x 900");
}

}  // namespace

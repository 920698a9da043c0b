#pragma once
// A headless engine with input and one 800 x 600 canvas on an 800 x 600
// screen (one canvas unit per pixel; the canvas centre is (400, 300), y up),
// and helpers to click at a point.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"

namespace eng {

struct UiFixture : ::testing::Test {
  Engine engine;
  InputSystem& in = engine.addSystem<InputSystem>();
  UiSystem& ui = engine.addSystem<UiSystem>();
  EventSystem& events = engine.createObject("EventSystem").addComponent<EventSystem>();
  Canvas& canvas = ui::makeCanvas(engine, "Canvas", {800, 600});
  SceneObject& root = canvas.sceneObject();

  UiFixture() { in.setScreenSize({800, 600}); }

  // Screen point of a canvas position given from the canvas centre.
  static Vec2 at(Vec2 fromCentre) { return Vec2{400, 300} + fromCentre; }
  void press(Vec2 p) {
    in.moveMouse(p);
    in.pressMouse(0);
    engine.runFrames(1);
  }
  void release(Vec2 p) {
    in.moveMouse(p);
    in.releaseMouse(0);
    engine.runFrames(1);
  }
  void click(Vec2 p) {
    press(p);
    release(p);
  }
  void tapKey(Key k) {
    in.pressKey(k);
    engine.runFrames(1);
    in.releaseKey(k);
    engine.runFrames(1);
  }
};

// Counts the clicks of a button.
struct ClickCount {
  int n = 0;
  explicit ClickCount(Button& b) {
    b.onClick.addListener([this] { ++n; });
  }
};

}  // namespace eng

// Immediate-mode buttons in the GUI pass, driven by scripted pointers.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Gui.h"
#include "engine/ui/UiSystem.h"

namespace eng {
namespace {

// Draws two buttons (GUI space: y down from the top) and counts their clicks.
struct Panel : Behaviour {
  int run = 0, idle = 0;
  std::string typed = "12";
  void onGUI() override {
    if (gui::button({10, 10, 100, 50}, "Run")) ++run;
    if (gui::button({10, 70, 100, 50}, "Idle")) ++idle;
    gui::label({120, 10, 200, 20}, "<b>seed</b>");
    gui::textField({120, 40, 100, 20}, typed);
  }
};

struct GuiTest : ::testing::Test {
  Engine engine;
  InputSystem& in = engine.addSystem<InputSystem>();
  UiSystem& ui = engine.addSystem<UiSystem>();
  Panel& panel = engine.createObject("Panel").addComponent<Panel>();
  GuiTest() { in.setScreenSize({800, 600}); }
  // A GUI point (y down) as a screen point (y up).
  static Vec2 screen(float x, float y) { return {x, 600 - y}; }
  void tap(Vec2 p) {
    in.moveMouse(p);
    in.pressMouse(0);
    engine.runFrames(1);
    in.releaseMouse(0);
    engine.runFrames(1);
  }
};

TEST_F(GuiTest, ButtonReturnsTrueInThePassItIsClicked) {
  tap(screen(50, 30));
  EXPECT_EQ(panel.run, 1);
  EXPECT_EQ(panel.idle, 0);
  engine.runFrames(3);
  EXPECT_EQ(panel.run, 1);  // only once
  tap(screen(50, 90));
  EXPECT_EQ(panel.idle, 1);
}

TEST_F(GuiTest, PressOnOneButtonReleasedOnAnotherClicksNeither) {
  in.moveMouse(screen(50, 30));
  in.pressMouse(0);
  engine.runFrames(1);
  in.moveMouse(screen(50, 90));
  in.releaseMouse(0);
  engine.runFrames(1);
  EXPECT_EQ(panel.run + panel.idle, 0);
  in.touchDown(0, screen(50, 90));  // fingers press GUI buttons too
  engine.runFrames(1);
  in.touchUp(0);
  engine.runFrames(2);
  EXPECT_EQ(panel.idle, 1);
}

TEST_F(GuiTest, TextFieldTakesTypingOnceFocused) {
  in.typeText("3");
  engine.runFrames(1);
  EXPECT_EQ(panel.typed, "12");  // not focused yet
  tap(screen(150, 50));
  in.typeText("34");
  engine.runFrames(1);
  in.pressKey(Key::Backspace);
  engine.runFrames(1);
  EXPECT_EQ(panel.typed, "123");
  EXPECT_TRUE(ui.gui().hasKeyboardFocus());
  in.pressKey(Key::Return);
  engine.runFrames(1);
  EXPECT_FALSE(ui.gui().hasKeyboardFocus());
}

// Scripts that read the pointer before the pass ask whether a press lands
// on a control: on the buttons and the field of the last pass, not on the
// label, and on nothing once the panel stops drawing them.
TEST_F(GuiTest, ControlAtNamesWhereTheLastPassHadControls) {
  engine.runFrames(1);
  const struct {
    Vec2 at;
    bool control;
  } cases[] = {{screen(50, 30), true}, {screen(50, 90), true}, {screen(150, 50), true},
               {screen(200, 15), false}, {screen(50, 65), false}, {screen(400, 300), false}};
  for (const auto& c : cases) EXPECT_EQ(ui.gui().controlAt(c.at), c.control) << c.at.x << ", " << c.at.y;
  panel.setEnabled(false);
  engine.runFrames(1);
  EXPECT_FALSE(ui.gui().controlAt(screen(50, 30)));
}

}  // namespace
}  // namespace eng

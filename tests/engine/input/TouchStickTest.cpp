// On-screen sticks driven by scripted touches and the mouse.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/input/TouchStick.h"

namespace eng {
namespace {

struct TouchStickTest : ::testing::Test {
  Engine engine;
  InputSystem& in = engine.addSystem<InputSystem>();
  // Members are initialised in declaration order, so the engine and its input system exist before
  // this lambda creates the stick. The area is set before the first frame, when the stick first
  // reads touches.
  TouchStick& stick = [this]() -> TouchStick& {
    auto& s = engine.createObject("MoveStick").addComponent<TouchStick>();
    s.area = {100, 100, 200, 200};  // centre (200, 200), radius 100
    return s;
  }();
};

TEST_F(TouchStickTest, TouchStartedInsideDrivesTheStickAndItsAxes) {
  // 50 px right of the centre over a radius of 100 gives x = 0.5.
  in.touchDown(0, {250, 200});
  engine.runFrames(1);
  EXPECT_TRUE(stick.active());
  EXPECT_FLOAT_EQ(stick.value().x, 0.5f);
  EXPECT_FLOAT_EQ(in.virtualAxis("Horizontal"), 0.5f);
  EXPECT_FLOAT_EQ(in.virtualAxis("Vertical"), 0);

  in.touchMove(0, {200, 140});  // down by 60: y is up
  engine.runFrames(1);
  EXPECT_FLOAT_EQ(in.virtualAxis("Vertical"), -0.6f);

  // Dragged far outside: clamped to unit length, direction kept.
  in.touchMove(0, {200 + 300, 200 + 400});
  engine.runFrames(1);
  // The offset (300, 400) has length 500, so dividing by it gives (0.6, 0.8); clamping x and y
  // separately would give (1, 1).
  EXPECT_NEAR(stick.value().x, 0.6f, 1e-6f);
  EXPECT_NEAR(stick.value().y, 0.8f, 1e-6f);

  in.touchUp(0);
  engine.runFrames(1);
  EXPECT_FALSE(stick.active());
  EXPECT_EQ(stick.value(), (Vec2{}));
  EXPECT_FLOAT_EQ(in.virtualAxis("Horizontal"), 0);
  // A value of 0 alone could also be a held stick at its centre; held() tells that apart from a
  // stick that was let go.
  EXPECT_FALSE(in.virtualInput().held("Horizontal"));  // the keyboard shows through again
}

// A stick takes a touch by where it began. (250, 200) would give x = 0.5, but the touch went down
// at (50, 50), outside the area.
TEST_F(TouchStickTest, TouchStartedOutsideIsIgnoredEvenWhenItMovesIn) {
  in.touchDown(0, {50, 50});
  engine.runFrames(1);
  in.touchMove(0, {250, 200});
  engine.runFrames(1);
  EXPECT_FALSE(stick.active());
  EXPECT_FALSE(in.virtualInput().held("Horizontal"));
}

TEST_F(TouchStickTest, MouseDrivesTheStickAndAimStickFeedsItsOwnNames) {
  auto& aim = engine.createObject("AimStick").addComponent<TouchStick>();
  // Centre (900, 200), radius 100: the press at (900, 250) gives y = 0.5 and the drag to (950,
  // 200) gives x = 0.5, y = 0.
  aim.area = {800, 100, 200, 200};
  aim.horizontalAxisName = "Mouse X";
  aim.verticalAxisName = "Mouse Y";
  in.setMouseAsTouch(false);  // the mouse drives sticks either way
  in.moveMouse({900, 250});
  in.pressMouse(0);
  engine.runFrames(1);
  EXPECT_FALSE(stick.active());
  EXPECT_TRUE(aim.active());
  EXPECT_FLOAT_EQ(in.virtualAxis("Mouse Y"), 0.5f);
  // The held stick replaces the mouse movement it is dragged with.
  in.moveMouse({950, 200});
  engine.runFrames(1);
  EXPECT_FLOAT_EQ(in.virtualAxis("Mouse X"), 0.5f);
  EXPECT_FLOAT_EQ(in.virtualAxis("Mouse Y"), 0);
  in.releaseMouse(0);
  engine.runFrames(1);
  EXPECT_FALSE(aim.active());
  EXPECT_FLOAT_EQ(in.virtualAxis("Mouse Y"), 0);
}

TEST_F(TouchStickTest, DisablingADrivenStickReleasesIt) {
  in.touchDown(0, {290, 200});
  engine.runFrames(1);
  ASSERT_TRUE(in.virtualInput().held("Horizontal"));
  stick.setEnabled(false);
  // No frame runs after setEnabled(false), so the release must happen inside that call; otherwise
  // the axis would stay held by a stick that no longer updates.
  EXPECT_FALSE(in.virtualInput().held("Horizontal"));
  EXPECT_EQ(stick.value(), (Vec2{}));
}

}  // namespace
}  // namespace eng

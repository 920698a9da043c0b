// Keys, buttons and touches across frames, and the mouse emulated as a touch.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"

namespace eng {
namespace {

struct PointerTest : ::testing::Test {
  Engine engine;
  InputSystem& in = engine.addSystem<InputSystem>();
};

TEST_F(PointerTest, KeyDownHeldUpOverFrames) {
  in.pressKey(Key::E);
  engine.runFrames(1);
  EXPECT_TRUE(in.keyDown(Key::E));
  EXPECT_TRUE(in.key(Key::E));
  engine.runFrames(1);
  EXPECT_FALSE(in.keyDown(Key::E));
  EXPECT_TRUE(in.key(Key::E));
  in.releaseKey(Key::E);
  engine.runFrames(1);
  EXPECT_TRUE(in.keyUp(Key::E));
  EXPECT_FALSE(in.key(Key::E));
  // Pressed and released before one roll: seen going down and up, not held.
  in.pressKey(Key::E);
  in.releaseKey(Key::E);
  engine.runFrames(1);
  EXPECT_TRUE(in.keyDown(Key::E));
  EXPECT_TRUE(in.keyUp(Key::E));
  EXPECT_FALSE(in.key(Key::E));
}

TEST_F(PointerTest, AtFrameAppliesAtTheStartOfThatFrame) {
  in.atFrame(3, [](InputSystem& s) { s.pressKey(Key::Space); });
  engine.runFrames(2);
  EXPECT_FALSE(in.key(Key::Space));
  engine.runFrames(1);
  EXPECT_TRUE(in.keyDown(Key::Space));
}

TEST_F(PointerTest, MouseActsAsATouch) {
  in.moveMouse({50, 60});
  in.pressMouse(0);
  engine.runFrames(1);
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_TRUE(in.touches()[0].fromMouse);
  EXPECT_EQ(in.touches()[0].phase, TouchPhase::Began);
  EXPECT_EQ(in.touches()[0].position, (Vec2{50, 60}));

  in.moveMouse({70, 60});
  engine.runFrames(1);
  EXPECT_EQ(in.touches()[0].phase, TouchPhase::Moved);
  EXPECT_EQ(in.touches()[0].deltaPosition, (Vec2{20, 0}));
  engine.runFrames(1);
  EXPECT_EQ(in.touches()[0].phase, TouchPhase::Stationary);

  in.releaseMouse(0);
  engine.runFrames(1);
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touches()[0].phase, TouchPhase::Ended);
  engine.runFrames(1);
  EXPECT_EQ(in.touchCount(), 0);

  // Turned off, the mouse is only a mouse; the pointer list still has it, once.
  in.setMouseAsTouch(false);
  in.pressMouse(0);
  engine.runFrames(1);
  EXPECT_EQ(in.touchCount(), 0);
  EXPECT_TRUE(in.mouseButtonDown(0));
  ASSERT_EQ(in.pointers().size(), 1u);
  EXPECT_TRUE(in.pointers()[0].isMouse());
}

TEST_F(PointerTest, FingersGetTheSmallestFreeIdAndATapIsSeenToBegin) {
  in.touchDown(7, {10, 10});
  in.touchDown(9, {20, 20});
  engine.runFrames(1);
  ASSERT_EQ(in.touchCount(), 2);
  EXPECT_EQ(in.primaryPointer().position, (Vec2{10, 10}));  // no mouse button down: the first finger
  EXPECT_EQ(in.touches()[0].fingerId, 0);
  EXPECT_EQ(in.touches()[1].fingerId, 1);
  in.touchUp(7);
  in.touchUp(9);
  engine.runFrames(2);
  EXPECT_EQ(in.touchCount(), 0);

  // Down and up before one roll: Began in this frame, Ended in the next.
  in.touchDown(1, {5, 5});
  in.touchUp(1);
  engine.runFrames(1);
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touches()[0].phase, TouchPhase::Began);
  engine.runFrames(1);
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touches()[0].phase, TouchPhase::Ended);
  engine.runFrames(1);
  EXPECT_EQ(in.touchCount(), 0);
}

}  // namespace
}  // namespace eng

// The named axes as scripts read them, fed by scripted keys, mouse and gamepad.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"

namespace eng {
namespace {

// engine must be declared before in, since members are initialised in that order and in is made by
// the engine.
struct AxesTest : ::testing::Test {
  Engine engine;
  InputSystem& in = engine.addSystem<InputSystem>();
};

struct KeyCase {
  const char* name;
  std::vector<Key> held;
  const char* axis;
  float expected;
};

TEST_F(AxesTest, KeysDriveHorizontalAndVertical) {
  const KeyCase cases[] = {
      {"right arrow", {Key::Right}, "Horizontal", 1},
      {"left arrow", {Key::Left}, "Horizontal", -1},
      {"both arrows", {Key::Left, Key::Right}, "Horizontal", 0},
      {"D", {Key::D}, "Horizontal", 1},
      {"A and right", {Key::A, Key::Right}, "Horizontal", 0},
      {"up arrow", {Key::Up}, "Vertical", 1},
      {"S", {Key::S}, "Vertical", -1},
      {"nothing", {}, "Horizontal", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Keys are pressed between frames; the next frame is the one that brings them into the axes.
    for (Key k : c.held) in.pressKey(k);
    engine.runFrames(1);
    EXPECT_FLOAT_EQ(in.axisRaw(c.axis), c.expected);  // at once
    engine.runFrames(30);                             // half a second: smoothing has arrived
    EXPECT_FLOAT_EQ(in.axis(c.axis), c.expected);
    // All cases share one engine, so each has to let go of its keys and wait for 0 before the next
    // begins.
    for (Key k : c.held) in.releaseKey(k);
    engine.runFrames(30);
    EXPECT_FLOAT_EQ(in.axis(c.axis), 0);  // gravity brought it back
  }
}

TEST_F(AxesTest, SmoothingFollowsSensitivityAndSnapsOnReversal) {
  in.pressKey(Key::Right);
  engine.runFrames(1);
  // Sensitivity 3 per second over one 1/60 s frame.
  EXPECT_NEAR(in.axis("Horizontal"), 0.05f, 1e-5f);
  // Ten frames in all, 10 * 0.05 = 0.5, still short of the end value 1.
  engine.runFrames(9);
  EXPECT_NEAR(in.axis("Horizontal"), 0.5f, 1e-4f);
  in.releaseKey(Key::Right);
  // Release and press fall between the same two frames, so the axis sees a direct change of
  // direction.
  in.pressKey(Key::Left);
  engine.runFrames(1);
  // Snap: the reversal starts from 0, not from +0.5.
  EXPECT_NEAR(in.axis("Horizontal"), -0.05f, 1e-5f);
}

TEST_F(AxesTest, GamepadStickHasDeadZoneAndVerticalPointsUp) {
  in.setGamepadAxis(0, GamepadAxis::LeftX, 0.1f);   // inside the dead zone
  // Raw stick y grows downwards; the axis turns it round, so -1 reads as 1.
  in.setGamepadAxis(0, GamepadAxis::LeftY, -1.0f);  // pushed away from the player
  engine.runFrames(1);
  EXPECT_TRUE(in.gamepadConnected(0));
  EXPECT_FLOAT_EQ(in.axis("Horizontal"), 0);
  EXPECT_FLOAT_EQ(in.axis("Vertical"), 1);
  in.setGamepadAxis(0, GamepadAxis::RightX, 1.0f);
  engine.runFrames(1);
  EXPECT_FLOAT_EQ(in.axis("Mouse X"), 1);
}

TEST_F(AxesTest, MouseAxesAreThisFramesMovement) {
  in.moveMouse({100, 100});
  // Uses up the first move, so that the next one is measured from (100, 100): 30 to the right and
  // -20 in y.
  engine.runFrames(1);
  in.moveMouse({130, 80});
  engine.runFrames(1);
  EXPECT_FLOAT_EQ(in.axis("Mouse X"), 3.0f);  // 30 px at 0.1 per pixel
  EXPECT_FLOAT_EQ(in.axis("Mouse Y"), -2.0f);
  // With no move in this frame the axis falls to 0 at once, without the smoothing the keys have.
  engine.runFrames(1);
  EXPECT_FLOAT_EQ(in.axis("Mouse X"), 0);
}

TEST_F(AxesTest, UnknownAxisReadsZeroAndLogsOnce) {
  LogCapture log;
  EXPECT_EQ(in.axis("Jump"), 0);
  EXPECT_EQ(in.axis("Jump"), 0);
  // Two reads leave a single line, so a script asking in every frame does not flood the log.
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.contains("Jump"));
}

TEST_F(AxesTest, HeldVirtualAxisReplacesThePhysicalOne) {
  in.pressKey(Key::Right);
  engine.runFrames(30);
  EXPECT_FLOAT_EQ(in.virtualAxis("Horizontal"), 1);
  // Takes effect without a frame in between. The key is still held, so releasing the virtual axis
  // brings back the physical 1.
  in.virtualInput().setAxis("Horizontal", -0.25f);
  EXPECT_FLOAT_EQ(in.virtualAxis("Horizontal"), -0.25f);
  in.virtualInput().releaseAxis("Horizontal");
  EXPECT_FLOAT_EQ(in.virtualAxis("Horizontal"), 1);
  EXPECT_FLOAT_EQ(in.virtualAxis("NoSuchAxis"), 0);
}

}  // namespace
}  // namespace eng

// Window events as SDL delivers them, translated into the input state.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"

namespace eng {
namespace {

struct SdlEventsTest : ::testing::Test {
  Engine engine;
  InputSystem& in = engine.addSystem<InputSystem>();
  // SDL counts y down from the top of the window, so the flip to y up needs this height of 600.
  SdlEventsTest() { in.setScreenSize({800, 600}); }

  // Sets just these fields of a zeroed event and passes it straight to handleEvent; the tests run
  // a frame before they read the key state.
  void key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    in.handleEvent(e);
  }
  void mouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    in.handleEvent(e);
  }
};

TEST_F(SdlEventsTest, KeysIgnoreRepeatsAndFocusLossReleasesThem) {
  key(SDL_KEYDOWN, SDLK_e);
  key(SDL_KEYDOWN, SDLK_e, 1);
  engine.runFrames(1);
  EXPECT_TRUE(in.keyDown(Key::E));
  key(SDL_KEYDOWN, SDLK_e, 1);  // auto-repeat is not a new press
  engine.runFrames(1);
  EXPECT_FALSE(in.keyDown(Key::E));
  EXPECT_TRUE(in.key(Key::E));
  // No key-up is sent for E, so the release has to come from the focus event itself, and it still
  // shows as keyUp in the next frame.
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  in.handleEvent(e);
  engine.runFrames(1);
  EXPECT_FALSE(in.key(Key::E));
  EXPECT_TRUE(in.keyUp(Key::E));
}

TEST_F(SdlEventsTest, WindowCoordinatesBecomeYUp) {
  mouseButton(SDL_MOUSEBUTTONDOWN, 100, 50);
  engine.runFrames(1);
  // 50 px below the top is 600 - 50 = 550 above the bottom.
  EXPECT_EQ(in.mousePosition(), (Vec2{100, 550}));
  EXPECT_TRUE(in.mouseButtonDown(0));
  SDL_Event m{};
  m.type = SDL_MOUSEMOTION;
  m.motion.x = 110;
  m.motion.y = 40;
  m.motion.xrel = 10;
  m.motion.yrel = -10;
  in.handleEvent(m);
  engine.runFrames(1);
  EXPECT_FLOAT_EQ(in.axis("Mouse Y"), 1.0f);  // moved up by 10 px

  // Finger coordinates are fractions of the window: 0.25 * 800 = 200 across and 0.25 * 600 = 150
  // down, so y up is 600 - 150 = 450.
  SDL_Event f{};
  f.type = SDL_FINGERDOWN;
  f.tfinger.fingerId = 12345;
  f.tfinger.x = 0.25f;
  f.tfinger.y = 0.25f;
  in.handleEvent(f);
  // The mouse event SDL makes up from that finger is left out.
  mouseButton(SDL_MOUSEBUTTONUP, 200, 150, SDL_TOUCH_MOUSEID);
  engine.runFrames(1);
  // Still held: the button-up carried SDL_TOUCH_MOUSEID, so it did not end the real mouse press.
  EXPECT_TRUE(in.mouseButton(0));
  ASSERT_EQ(in.pointers().size(), 2u);
  EXPECT_EQ(in.pointers()[1].position, (Vec2{200, 450}));

  SDL_Event r{};
  r.type = SDL_WINDOWEVENT;
  r.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  r.window.data1 = 1024;
  r.window.data2 = 768;
  in.handleEvent(r);
  // Read without running a frame: the new size applies at once.
  EXPECT_EQ(in.screenSize(), (Vec2{1024, 768}));
}

}  // namespace
}  // namespace eng

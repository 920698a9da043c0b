// Aiming with the mouse: the pointer's direction from the player feeds the
// aim axes while a button is held, mouse movement alone aims nothing, and a
// press on an on-screen stick is the stick's.
#include "PlayFixture.h"
#include "engine/input/TouchStick.h"
#include "engine/render/Camera.h"
#include "play/PointerAim.h"

namespace {
using eng::Vec2;
using playtest::PlayFixture;

class PointerAimTest : public PlayFixture {
 protected:
  PointerAimTest() {
    input.setScreenSize({1280, 720});
    eng::SceneObject& cam = engine.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.addComponent<eng::Camera>();
    player.transform().setPosition({0, 0, 10});  // straight ahead: the middle of the screen
    aim = &engine.createObject("Aim").addComponent<PointerAim>();
    aim->aimFrom = &player;
  }
  Vec2 axes() const { return {input.virtualAxis("Mouse X"), input.virtualAxis("Mouse Y")}; }

  eng::SceneObject& player = engine.createObject("Player");
  PointerAim* aim = nullptr;
};

TEST_F(PointerAimTest, AHeldButtonAimsFromThePlayerTowardThePointer) {
  struct Case {
    Vec2 mouse, axes;
  } cases[] = {{{740, 360}, {1, 0}}, {{640, 300}, {0, -1}}, {{740, 460}, {0.7071068f, 0.7071068f}}, {{640, 360}, {0, 0}}};
  for (int button : {0, 1})
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "button " << button << " at " << c.mouse.x << ", " << c.mouse.y);
      input.moveMouse(c.mouse);
      input.pressMouse(button);
      run();
      EXPECT_TRUE(aim->aiming());
      EXPECT_NEAR(axes().x, c.axes.x, 1e-5f);
      EXPECT_NEAR(axes().y, c.axes.y, 1e-5f);
      input.releaseMouse(button);
      run();
      EXPECT_FALSE(aim->aiming());
      EXPECT_FALSE(input.virtualInput().held("Mouse X"));
    }
}

// Without a button the mouse's movement reads nothing on the aim axes
// (it would otherwise aim and fire); disabled, the table comes back whole.
TEST_F(PointerAimTest, MouseMovementAloneDoesNotAimAndTheBindingsComeBack) {
  const std::size_t all = eng::defaultAxisBindings().size();
  EXPECT_LT(input.axisBindings().size(), all);
  input.moveMouse({100, 100});
  run();
  input.moveMouse({900, 600});
  run();
  EXPECT_EQ(input.axis("Mouse X"), 0);
  EXPECT_EQ(input.axis("Mouse Y"), 0);
  EXPECT_TRUE(input.hasAxis("Mouse X")) << "the gamepad's stick still feeds it";
  input.setGamepadAxis(0, eng::GamepadAxis::RightX, 1);
  run();
  EXPECT_NEAR(input.axis("Mouse X"), 1, 1e-5f);
  input.setGamepadAxis(0, eng::GamepadAxis::RightX, 0);
  aim->setEnabled(false);
  EXPECT_EQ(input.axisBindings().size(), all) << "restored";
  input.moveMouse({950, 600});
  run();
  EXPECT_NE(input.axis("Mouse X"), 0);
}

TEST_F(PointerAimTest, APressThatStartsAnOnScreenStickIsTheSticks) {
  auto& stick = engine.createObject("Aim Stick").addComponent<eng::TouchStick>();
  stick.horizontalAxisName = "Mouse X";
  stick.verticalAxisName = "Mouse Y";
  stick.area = {1000, 50, 200, 200};
  input.moveMouse({1180, 150});  // right of the stick's centre
  input.pressMouse(0);
  run();
  EXPECT_FALSE(aim->aiming());
  EXPECT_NEAR(axes().x, 0.8f, 1e-5f);  // the stick's value, not the pointer's direction
  EXPECT_NEAR(axes().y, 0, 1e-5f);
  input.moveMouse({640, 600});  // dragged off the stick: still the stick's press
  run();
  EXPECT_FALSE(aim->aiming());
  input.releaseMouse(0);
  run();
  EXPECT_EQ(axes().x, 0);
}

}  // namespace

// The ambient movers, the follow camera and the companion's footsteps.
#include <cmath>
#include <memory>

#include "PropsFixture.h"
#include "engine/anim/AnimationClip.h"
#include "engine/math/Quat.h"
#include "play/AmbientMovers.h"
#include "play/ComanionAiSound.h"
#include "play/camera_follow.h"

namespace {
using eng::Quat;
using eng::Vec3;
using playtest::Props;

TEST_F(Props, AFlierDriftsTowardMinusXAtSixTimesItsSpeedWhateverItsFacing) {
  eng::SceneObject& bird = object("Bird", {3, 8, -2});
  bird.transform().setEulerAngles({0, 135, 0});
  bird.addComponent<Fly_move>().speed = 1;
  run();  // start
  for (int i = 0; i < 50; ++i) {
    const float x = bird.transform().position().x;
    run();
    EXPECT_NEAR(bird.transform().position().x, x - 0.12f, 1e-4f);
  }
  EXPECT_FLOAT_EQ(bird.transform().position().y, 8);
  EXPECT_FLOAT_EQ(bird.transform().position().z, -2);
}

TEST_F(Props, AMoveBodyTakesTheKeyboardAxesAsItsVelocity) {
  eng::SceneObject& cart = object("Cart", {0, 1, 0});
  cart.transform().setEulerAngles({0, 60, 0});
  cart.addComponent<eng::BoxCollider>();
  auto& body = cart.addComponent<eng::Rigidbody>();
  body.setUseGravity(false);  // read back the velocity as set, without a step's fall in it
  body.setVelocity({0, -3, 0});
  cart.addComponent<move>().speed = 5;
  input.pressKey(eng::Key::D);
  input.pressKey(eng::Key::W);
  // Keys ramp the axes to 1 at 3 units a second; a second is ample.
  runSeconds(1);
  const Vec3 v = body.velocity();
  EXPECT_NEAR(v.x, 5, 1e-3f);
  EXPECT_NEAR(v.y, 0, 1e-3f);  // the vertical speed is set to 0 every step
  EXPECT_NEAR(v.z, 5, 1e-3f);
  EXPECT_NEAR(v.length(), 7.071f, 1e-2f);
}

// Spinners: how far each has turned after a while, about which axis.
TEST_F(Props, SpinnersTurnAboutTheirOwnAxes) {
  // A tilted base shows that the turns are about the object's own axes.
  const Quat tilt = Quat::euler(30, 0, 0);
  eng::SceneObject& windmill = object("Windmill");
  windmill.transform().setRotation(tilt);
  windmill.addComponent<rotate>();  // the default 15 degrees per second
  eng::SceneObject& fan = object("Fan");
  fan.transform().setRotation(tilt);
  auto& r = fan.addComponent<Rotator>();
  r.direction = {0, 1, 0};
  r.speed = 90;
  runSeconds(6);
  // The windmill: a quarter of its 24-second turn; the fan: six quarter turns.
  EXPECT_LT(eng::angleBetween(windmill.transform().rotation(), tilt * Quat::euler(0, 90, 0)), 0.05f);
  EXPECT_LT(eng::angleBetween(fan.transform().rotation(), tilt * Quat::euler(0, 540, 0)), 0.05f);
  runSeconds(18);
  EXPECT_LT(eng::angleBetween(windmill.transform().rotation(), tilt), 0.05f);
}

TEST_F(Props, TheFollowCameraKeepsItsOwnStartPositionAsTheOffset) {
  eng::SceneObject& hero = object("Hero", {3, 0, 0});
  eng::SceneObject& cam = object("Camera", {0, 10, -8});
  cam.addComponent<camera_follow>().charRoot = &hero;
  run();
  const Vec3 first = cam.transform().position();
  EXPECT_FLOAT_EQ(first.x, 3);
  EXPECT_FLOAT_EQ(first.y, 10);
  EXPECT_FLOAT_EQ(first.z, -8);
  hero.transform().setPosition({-4, 2, 5});
  run();
  const Vec3 later = cam.transform().position();
  EXPECT_FLOAT_EQ(later.x, -4);
  EXPECT_FLOAT_EQ(later.y, 12);
  EXPECT_FLOAT_EQ(later.z, -3);
}

// A walk clip with two footfalls a cycle, as the companion's clips have.
TEST_F(Props, TheCompanionsWalkPlaysAFootstepAtEachFootfall) {
  auto walk = std::make_shared<eng::AnimationClip>("Walk", 1.0f, true);
  walk->addEvent(0.25f, "Footstep");
  walk->addEvent(0.75f, "Footstep");
  auto ctl = std::make_shared<eng::AnimatorController>("Companion");
  ctl->addLayer("Base").addState("Walk", walk);
  eng::SceneObject& companion = object("Companion");
  companion.addComponent<eng::Animator>(ctl);
  auto& steps = companion.addComponent<ComanionAiSound>();
  steps.audioS = &companion.addComponent<eng::AudioSource>();
  steps.footstep = eng::clipLibrary().get("footstep");
  runSeconds(2.1);
  EXPECT_EQ(plays("footstep"), 4);
  // Each step is a one-shot over the one before.
  for (const auto& e : audio.playLog()) EXPECT_TRUE(e.oneShot);
}

}  // namespace

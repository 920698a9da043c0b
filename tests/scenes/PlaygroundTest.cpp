// The Playground, headless with real physics: the player walks where the
// keys send it (relative to the camera) and pushes a crate, the pad lights
// while it stands on it, a jump leaves the ground and the robots come after it.
#include <gtest/gtest.h>

#include <cmath>

#include "content/GameScenes.h"
#include "engine/anim/Animator.h"
#include "engine/character/CharacterMotor.h"
#include "engine/character/FollowCameraRig.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"
#include "generation/LevelManager.h"
#include "play/GunGrip.h"
#include "play/MotorUserControl.h"
#include "play/TriggerLight.h"

namespace {

class PlaygroundFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    LevelManager::instance.reset();
    input = &engine.addSystem<eng::InputSystem>();
    input->setScreenSize({1280, 720});
    engine.addSystem<eng::PhysicsWorld>();
    engine.addSystem<eng::RenderSystem>();
    engine.addSystem<eng::UiSystem>();
    content::registerGameScenes(engine, options);
    ASSERT_TRUE(engine.scenes().loadScene("Playground"));
    engine.runFrames(30);  // the scene, the level beside it, everyone settled
    player = engine.findWithTag("Player");
    ASSERT_NE(player, nullptr);
    motor = player->getComponent<eng::CharacterMotor>();
    ASSERT_NE(motor, nullptr);
  }
  void TearDown() override { LevelManager::instance.reset(); }

  void run(float seconds) { engine.runFrames(static_cast<int>(seconds * 60)); }
  eng::Vec3 at() const { return player->transform().position(); }

  eng::Engine engine;
  eng::LogCapture log;
  eng::InputSystem* input = nullptr;
  content::GameOptions options;
  eng::SceneObject* player = nullptr;
  eng::CharacterMotor* motor = nullptr;
};

TEST_F(PlaygroundFixture, ThePlayerWalksRunsJumpsAndLightsThePad) {
  EXPECT_TRUE(motor->isGrounded());
  EXPECT_NEAR(at().y, 0, 0.05f);
  auto* rig = engine.findObjectOfType<eng::FollowCameraRig>();
  ASSERT_NE(rig, nullptr);

  // W runs away from the camera, along the ground.
  const eng::Vec3 camForward = [&] {
    eng::Vec3 f = rig->transform().forward();
    return eng::Vec3{f.x, 0, f.z}.normalized();
  }();
  const eng::Vec3 start = at();
  input->pressKey(eng::Key::W);
  run(1.5f);
  input->releaseKey(eng::Key::W);
  run(0.5f);
  const eng::Vec3 moved = at() - start;
  EXPECT_GT(eng::dot(moved, camForward), 3.0f);  // a run of about four a second after the start
  EXPECT_GT(eng::dot(moved.normalized(), camForward), 0.9f);
  EXPECT_NEAR(at().y, 0, 0.05f);

  // Space jumps.
  input->pressKey(eng::Key::Space);
  engine.runFrames(1);
  input->releaseKey(eng::Key::Space);
  float highest = 0;
  for (int i = 0; i < 40; ++i) {
    engine.runFrames(1);
    highest = std::max(highest, at().y);
  }
  EXPECT_GT(highest, 0.3f);
  run(1);
  EXPECT_TRUE(motor->isGrounded());

  // The pad lights while the player stands on it, and goes dark when it
  // leaves. The robots that followed the player may stand on it: once they
  // are gone (destroyed inside, so with no exit) it is dark.
  auto* pad = engine.findObjectOfType<TriggerLight>();
  ASSERT_NE(pad, nullptr);
  for (const char* r : {"Robot 1", "Robot 2", "Robot 3"}) engine.destroy(engine.find(r));
  run(0.1f);
  EXPECT_FALSE(pad->lit());
  player->transform().setPosition(pad->transform().position());
  run(0.2f);
  EXPECT_TRUE(pad->lit());
  player->transform().setPosition(pad->transform().position() + eng::Vec3{-6, 0, 0});
  run(0.2f);
  EXPECT_FALSE(pad->lit());
  for (const std::string& line : log.lines())
    EXPECT_EQ(line.find("Animator"), std::string::npos) << line;
}

TEST_F(PlaygroundFixture, CratesGiveWayAndRobotsComeAfterThePlayer) {
  eng::SceneObject* crate = engine.find("Crate 4");  // on its own at (4, 0.5, 4)
  ASSERT_NE(crate, nullptr);
  const eng::Vec3 crateAt = crate->transform().position();
  // Walk into it from its left, along +x.
  player->transform().setPosition(crateAt + eng::Vec3{-3, -0.5f, 0});
  player->transform().setEulerAngles({0, 90, 0});
  run(0.2f);
  // Walking straight along +x, whatever way the camera looks.
  player->getComponent<MotorUserControl>()->setEnabled(false);
  for (int i = 0; i < 3 * 60; ++i) {
    motor->move({0.5f, 0, 0}, false, false);
    engine.runFrames(1);
  }
  EXPECT_GT(crate->transform().position().x, crateAt.x + 1);

  // Left alone, the robots gather round the player.
  run(6);
  int near = 0;
  for (eng::SceneObject* o : {engine.find("Robot 1"), engine.find("Robot 2"), engine.find("Robot 3")}) {
    ASSERT_NE(o, nullptr);
    if (eng::distance(o->transform().position(), at()) < 5) ++near;
  }
  EXPECT_EQ(near, 3);
}

TEST_F(PlaygroundFixture, LookingTurnsThePlayerAndTiltsTheGun) {
  auto yaw = [&] {
    const eng::Vec3 f = player->transform().forward();
    return std::atan2(f.x, f.z) * 57.29578f;
  };
  auto* grip = player->getComponent<GunGrip>();
  ASSERT_NE(grip, nullptr);
  // A drag of 200 pixels right and 40 up with the right button held.
  input->moveMouse({640, 360});
  engine.runFrames(1);
  const float before = yaw();
  input->pressMouse(1);
  engine.runFrames(1);
  input->moveMouse({840, 400});
  engine.runFrames(1);
  input->releaseMouse(1);
  engine.runFrames(1);
  EXPECT_NEAR(yaw() - before, 200 * 0.25f, 0.5f);
  EXPECT_NEAR(grip->aimPitch, -40 * 0.25f, 0.01f);  // up
  // Without the button, moving the mouse looks nowhere.
  input->moveMouse({100, 100});
  engine.runFrames(2);
  EXPECT_NEAR(yaw() - before, 200 * 0.25f, 0.5f);
  // The right stick turns at its rate; pushed up (negative on a pad) it looks up.
  const float from = yaw(), pitch = grip->aimPitch;
  input->setGamepadAxis(0, eng::GamepadAxis::RightX, -1);
  input->setGamepadAxis(0, eng::GamepadAxis::RightY, -0.5f);
  run(0.5f);
  input->setGamepadAxis(0, eng::GamepadAxis::RightX, 0);
  input->setGamepadAxis(0, eng::GamepadAxis::RightY, 0);
  EXPECT_NEAR(yaw() - from, -70, 3);
  EXPECT_LT(grip->aimPitch, pitch - 5);
}

}  // namespace

// The shooter controller on a real motor, physics world and follow camera:
// the mode chosen each physics step and its parameters, the shot cadence,
// the shot's ray and damage, the flash and the gun's recoil.
#include <vector>

#include "PlayFixture.h"
#include "engine/character/CharacterMotor.h"
#include "engine/character/FollowCameraRig.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "play/CharacterController.h"
#include "play/Health.h"

namespace {
using eng::Vec3;
using playtest::near;
using playtest::PlayFixture;

class Shooter : public PlayFixture {
 protected:
  Shooter() {
    eng::SceneObject& ground = engine.createObject("Ground");
    ground.addComponent<eng::BoxCollider>(Vec3{0, -0.5f, 0}, Vec3{200, 1, 200});
    eng::templates().add("TestHitEffect", [](eng::SceneObject& o) { o.setTag("HitEffect"); });
  }

  // The player facing +z, with its gun, and (unless told otherwise) the
  // main camera behind it under the follow rig.
  void build(bool withCamera = true) {
    auto ctl = std::make_shared<eng::AnimatorController>("Shooter");
    for (const char* f : {"hSpeed", "vSpeed", "Forward", "Turn"}) ctl->addFloat(f);
    ctl->addBool("Shooting");
    ctl->addLayer("Base").addState("Idle", std::make_shared<eng::AnimationClip>("Idle", 1.0f, true));

    eng::Engine::BuildScope scope(engine);
    if (withCamera) {
      eng::SceneObject& cam = engine.createObject("Main Camera");
      cam.setTag("MainCamera");
      cam.addComponent<eng::Camera>();
      rig = &cam.addComponent<eng::FollowCameraRig>();
      rig->target = &player;
      rig->avoidWalls = false;
    }
    animator = &player.addComponent<eng::Animator>(ctl);
    player.addComponent<eng::CharacterMotor>();
    shooter = &player.addComponent<CharacterController>();
    eng::SceneObject& holder = engine.createObject("GunHolder", &player.transform());
    barrel = &engine.createObject("Barrel", &holder.transform());
    barrel->transform().setLocalPosition({0.2f, 1.4f, 0.8f});
    flash = &engine.createObject("MuzzleFlash", &barrel->transform());
    flash->setActive(false);
    shooter->gunHolder = &holder;
    shooter->barrel = barrel;
    shooter->muzzleFlash = flash;
    shooter->hitEffect = "TestHitEffect";
    shooter->camScript = rig;
  }

  void sticks(float h, float v, float aimX, float aimY) {
    auto& vi = input.virtualInput();
    vi.setAxis("Horizontal", h);
    vi.setAxis("Vertical", v);
    vi.setAxis("Mouse X", aimX);
    vi.setAxis("Mouse Y", aimY);
  }
  // A target with hit points and a box, `at` on the ground.
  Health& target(Vec3 at, Vec3 size = {4, 4, 1}) {
    eng::Engine::BuildScope scope(engine);
    eng::SceneObject& o = engine.createObject("Target");
    o.transform().setPosition(at);
    o.addComponent<eng::BoxCollider>(Vec3{0, size.y * 0.5f, 0}, size);
    return o.addComponent<Health>();
  }
  // Runs frames while recording the physics time of every shot.
  std::vector<double> shotTimes(int frames) {
    std::vector<double> times;
    int seen = shooter->shotsFired();
    for (int i = 0; i < frames; ++i) {
      run();
      if (shooter->shotsFired() != seen) times.push_back(engine.time().fixedTime);
      seen = shooter->shotsFired();
    }
    return times;
  }
  eng::Vec3 holderAt() const { return shooter->gunHolder->transform().localPosition(); }

  eng::SceneObject& player = engine.createObject("Player");
  eng::Animator* animator = nullptr;
  CharacterController* shooter = nullptr;
  eng::FollowCameraRig* rig = nullptr;
  eng::SceneObject* barrel = nullptr;
  eng::SceneObject* flash = nullptr;
};

TEST_F(Shooter, EachStepChoosesMoveOrAimModeAndSetsItsParameters) {
  build();
  run(3);  // start, and the camera behind the player looking along +z
  struct Case {
    const char* name;
    float h, v, aimX, aimY;
    bool aim;
    Vec3 move;           // handed to the motor in move mode
    float hSpeed, vSpeed;  // in aim mode, the body facing +z
  } cases[] = {
      {"forward", 0, 1, 0, 0, false, {0, 0, 1}, 0, 0},
      {"diagonal", 1, 1, 0, 0, false, {1, 0, 1}, 0, 0},
      {"aim only", 0, 0, 0, 1, true, {}, 0, 0},
      {"aim and strafe right", 1, 0, 0, 1, true, {}, 1, 0},
      {"aim and back off", 0, -0.5f, 0, 1e-3f, true, {}, 0, -0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    player.transform().setRotation({});
    shooter->m_Move = {};
    sticks(c.h, c.v, c.aimX, c.aimY);
    run();
    EXPECT_EQ(animator->getBool("Shooting"), c.aim);
    EXPECT_EQ(animator->speed, c.aim ? 2 : 1);
    EXPECT_EQ(rig->turnSpeed, c.aim ? 0 : 5);
    if (c.aim) {
      EXPECT_EQ(animator->getFloat("Forward"), 0);
      EXPECT_EQ(animator->getFloat("Turn"), 0);
      // The body has turned a little toward the aim during the step.
      EXPECT_NEAR(animator->getFloat("hSpeed"), c.hSpeed, 0.02f);
      EXPECT_NEAR(animator->getFloat("vSpeed"), c.vSpeed, 0.02f);
      EXPECT_TRUE(near(shooter->m_Move, {})) << "the motor is not driven while aiming";
    } else {
      EXPECT_TRUE(near(shooter->m_Move, c.move, 1e-4f));
    }
  }
  EXPECT_NEAR(CharacterController::AngleBetweenTwoPoints({1, 1, 0}, {0, 0, 0}), 45, 1e-4f);
}

// Aiming turns the body a share of the way toward the aim direction each
// step, from the first step, without snapping.
TEST_F(Shooter, AimingTurnsTheBodyTowardTheAimDirection) {
  build();
  run(3);
  sticks(0, 0, 1, 0);  // aim to the right: +x
  run();
  const float first = std::atan2(player.transform().forward().x, player.transform().forward().z) * 57.29578f;
  EXPECT_GT(first, 5);
  EXPECT_LT(first, 15);
  run(100);
  EXPECT_TRUE(near(player.transform().forward(), {1, 0, 0}, 1e-3f));
}

TEST_F(Shooter, OneShotPerThreeTenthsOfASecondCountedInBothModes) {
  build();
  run(3);
  sticks(0, 0, 0, 1);
  const std::vector<double> held = shotTimes(100);  // two seconds
  ASSERT_GE(held.size(), 6u);
  for (std::size_t i = 1; i < held.size(); ++i) {
    EXPECT_GE(held[i] - held[i - 1], 0.3 - 1e-6);
    EXPECT_LE(held[i] - held[i - 1], 0.32 + 1e-6);
  }
  // Released 0.1 s after a shot and pushed again 0.1 s later: the wait
  // went on counting, and the next shot comes 0.3 s after the last.
  sticks(0, 0, 0, 0);
  const double last = held.back();
  while (engine.time().fixedTime < last + 0.3) run();
  sticks(0, 0, 0, 1);
  const double before = engine.time().fixedTime;
  std::vector<double> again = shotTimes(30);
  ASSERT_FALSE(again.empty());
  EXPECT_LE(again.front() - before, 0.02 + 1e-6) << "ready at once: the wait ran out meanwhile";

  sticks(0, 0, 0, 0);
  run(20);
  const std::vector<double> next = shotTimes(1);  // nothing fires in move mode
  EXPECT_TRUE(next.empty());
  sticks(0, 0, 0, 1);
  const double shotAt = shotTimes(1).at(0);
  run(5);  // 0.1 s
  sticks(0, 0, 0, 0);
  run(5);
  sticks(0, 0, 0, 1);
  const std::vector<double> resumed = shotTimes(30);
  ASSERT_FALSE(resumed.empty());
  EXPECT_GE(resumed.front() - shotAt, 0.3 - 1e-6);
  EXPECT_LE(resumed.front() - shotAt, 0.32 + 1e-6);
}

// The ray leaves the barrel along the body's facing while the body is
// still turning: not along the aim direction, not along the barrel's axis.
TEST_F(Shooter, TheShotTravelsAlongTheBodysFacingAndCostsTenHitPoints) {
  build();
  barrel->transform().setLocalEulerAngles({0, -60, 0});  // the barrel itself points away to the left
  run(3);
  Health& ahead = target({0.2f, 0, 12});
  Health& aimedAt = target({12, 0, 0.8f}, {1, 4, 4});
  Health& alongBarrel = target({-10, 0, 7}, {4, 4, 4});
  run();
  sticks(0, 0, 1, 0);  // aim to the right
  run();
  ASSERT_EQ(shooter->shotsFired(), 1);
  EXPECT_EQ(ahead.currentHealth, 90);
  EXPECT_EQ(aimedAt.currentHealth, 100);
  EXPECT_EQ(alongBarrel.currentHealth, 100);
  // The effect stands where the ray struck, facing back along the surface
  // (the target's near face looks toward -z), and goes three seconds later.
  eng::SceneObject* fx = engine.findWithTag("HitEffect");
  ASSERT_NE(fx, nullptr);
  EXPECT_NEAR(fx->transform().position().z, 11.5f, 1e-3f);
  EXPECT_TRUE(near(fx->transform().forward(), {0, 0, -1}, 1e-4f));
  eng::Ref<eng::SceneObject> effect(fx);
  sticks(0, 0, 0, 0);
  run(149);
  EXPECT_TRUE(effect);
  run(2);
  EXPECT_FALSE(effect);
}

// Damage goes to a Health on the hit collider's own object only; a miss
// still flashes and kicks.
TEST_F(Shooter, AHitWithoutHealthOrAMissStillFlashesAndKicks) {
  build();
  run(3);
  eng::SceneObject& owner = engine.createObject("Owner");
  Health& parentHealth = owner.addComponent<Health>();
  eng::SceneObject& part = engine.createObject("Part", &owner.transform());
  part.transform().setPosition({0, 0, 10});
  part.addComponent<eng::BoxCollider>(Vec3{0, 2, 0}, Vec3{4, 4, 1});
  sticks(0, 0, 0, 1);
  run();
  sticks(0, 0, 0, 0);
  EXPECT_EQ(parentHealth.currentHealth, 100);
  EXPECT_NE(engine.findWithTag("HitEffect"), nullptr) << "the effect appears all the same";
  EXPECT_TRUE(flash->activeSelf());
  run(4);
  EXPECT_TRUE(flash->activeSelf());
  run(2);  // 0.1 s after the shot: the flash is over
  EXPECT_FALSE(flash->activeSelf());

  part.setActive(false);
  run(20);
  sticks(0, 0, 0, 1);
  run();
  EXPECT_EQ(shooter->shotsFired(), 2);
  EXPECT_TRUE(flash->activeSelf());
  EXPECT_TRUE(near(holderAt(), {0, 0, -0.1f}));
}

TEST_F(Shooter, TheKickEasesHomeOverTwentySevenHundredthsOfASecond) {
  build();
  run(3);
  shooter->gunHolder->transform().setLocalPosition({0.05f, 0.02f, 0.3f});
  sticks(0, 0, 0, 1);
  for (int shot = 0; shot < 2; ++shot) {
    SCOPED_TRACE(shot);
    // The frame of the shot: kicked back, absolutely, not added to the offset.
    while (shooter->shotsFired() == shot) run();
    EXPECT_TRUE(near(holderAt(), {0, 0, -0.1f}, 1e-6f));
    float previous = 0.1f;
    for (int frame = 1; frame <= 13; ++frame) {  // 0.26 s of frames
      run();
      const float left = -holderAt().z;
      EXPECT_GT(left, 0) << frame;
      EXPECT_LT(left, previous) << frame;
      previous = left;
    }
    run();  // 0.28 s: home
    EXPECT_EQ(holderAt(), Vec3{});
  }
}

TEST_F(Shooter, WithoutAMainCameraOnlyTheWaitCountsDown) {
  build(false);
  run(3);
  const eng::Quat facing = player.transform().rotation();
  shooter->currentShotDelay = 0.1f;
  sticks(1, 1, 1, 1);
  run(10);
  EXPECT_EQ(shooter->shotsFired(), 0);
  EXPECT_LE(shooter->currentShotDelay, 0);
  EXPECT_TRUE(playtest::sameRotation(player.transform().rotation(), facing));
  EXPECT_TRUE(near(shooter->m_Move, {}));
  EXPECT_FALSE(animator->getBool("Shooting"));
}

}  // namespace

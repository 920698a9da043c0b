// The character motor on the real physics (ground check, turning, root
// motion, steps and walls, jumps, crouching, an AI control walking it over a
// navigation mesh) and the follow-camera rig.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/character/CharacterMotor.h"
#include "engine/character/FollowCameraRig.h"
#include "engine/character/NavMotor.h"
#include "engine/core/Engine.h"
#include "engine/nav/AICharacterControl.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace eng {
namespace {

constexpr float kWalk = 1.5f, kRun = 4.0f;

// Feeds the motor a direction each physics step, as a player controller does.
class Driver : public Behaviour {
 public:
  Vec3 direction;
  bool crouch = false, jump = false;
  void fixedUpdate() override {
    if (auto* m = sceneObject().getComponent<CharacterMotor>()) m->move(direction, crouch, jump);
    jump = false;
  }
};

// Locomotion by "Forward": idle, a walk and a run with root motion.
ControllerHandle locomotion() {
  auto ctl = std::make_shared<AnimatorController>("Locomotion");
  ctl->addFloat("Forward");
  ctl->addFloat("Turn");
  ctl->addBool("OnGround", true);
  ctl->addBool("Crouch");
  auto idle = std::make_shared<AnimationClip>("idle", 1, true);
  auto walk = std::make_shared<AnimationClip>("walk", 1, true);
  walk->setRootVelocity({0, 0, kWalk});
  auto run = std::make_shared<AnimationClip>("run", 1, true);
  run->setRootVelocity({0, 0, kRun});
  BlendTree tree = BlendTree::simple1D("Forward");
  tree.add(idle, 0.0f).add(walk, 0.5f).add(run, 1.0f);
  ctl->addLayer("Base").addState("Move", tree);
  return ctl;
}

class MotorFixture : public ::testing::Test {
 protected:
  Engine engine;
  PhysicsWorld& world = engine.addSystem<PhysicsWorld>();
  SceneObject& character = engine.createObject("Character");
  Animator* animator = nullptr;
  CharacterMotor* motor = nullptr;
  Driver* driver = nullptr;

  MotorFixture() {
    solid("Floor", {60, 1, 60}, {0, -0.5f, 0});
    Engine::BuildScope scope(engine);
    animator = &character.addComponent<Animator>(locomotion());
    motor = &character.addComponent<CharacterMotor>();
    driver = &character.addComponent<Driver>();
  }
  SceneObject& solid(const char* name, Vec3 size, Vec3 centre) {
    SceneObject& o = engine.createObject(name);
    o.transform().setPosition(centre);
    o.addComponent<BoxCollider>(Vec3{}, size);
    return o;
  }
  void run(float seconds) { engine.runFrames(static_cast<int>(std::lround(seconds * 60))); }
  Vec3 at() const { return character.transform().position(); }
  float yaw() const {
    const Vec3 f = character.transform().forward();
    return std::atan2(f.x, f.z) * 57.29578f;
  }
};

TEST_F(MotorFixture, StandsOnTheGroundAndFallsWhenThereIsNone) {
  run(0.5f);
  EXPECT_TRUE(motor->isGrounded());
  EXPECT_TRUE(animator->getBool("OnGround"));
  EXPECT_NEAR(at().y, 0, 0.05f);
  ASSERT_NE(motor->body(), nullptr);  // the motor gave itself a body and a capsule
  ASSERT_NE(motor->capsule(), nullptr);

  character.transform().setPosition({0, 4, 0});
  run(0.2f);
  EXPECT_FALSE(motor->isGrounded());
  EXPECT_FALSE(animator->getBool("OnGround"));
  run(1.5f);
  EXPECT_TRUE(motor->isGrounded());
  EXPECT_NEAR(at().y, 0, 0.05f);
}

TEST_F(MotorFixture, TurnsTowardTheMoveDirectionAndWritesTheLocomotionParameters) {
  run(0.2f);
  driver->direction = {1, 0, 0};  // to the right of its facing
  engine.runFrames(3);
  EXPECT_GT(animator->getFloat("Turn"), 0.1f);
  run(1);
  EXPECT_NEAR(yaw(), 90, 2);
  EXPECT_NEAR(animator->getFloat("Turn"), 0, 0.05f);
  EXPECT_NEAR(animator->getFloat("Forward"), 1, 0.05f);
  // Half a stick walks: the body moves at the walk's pace along its facing.
  driver->direction = {0.5f, 0, 0};
  run(1);
  const Vec3 from = at();
  run(1);
  EXPECT_NEAR(at().x - from.x, kWalk, 0.05f);
  EXPECT_NEAR(at().z, from.z, 0.02f);
  driver->direction = {};
  run(1);
  const Vec3 still = at();
  run(1);
  EXPECT_LT(distance(at(), still), 0.01f);
}

TEST_F(MotorFixture, WalksUpAStepAndStopsAtAWall) {
  solid("Step", {4, 0.25f, 4}, {0, 0.125f, 5});  // from z 3 to 7, 0.25 high
  solid("Wall", {4, 3, 1}, {0, 1.5f, 9.5f});     // its face at z 9
  run(0.2f);
  driver->direction = {0, 0, 0.5f};  // walking
  float onStep = 0;
  bool airborne = false;
  for (int i = 0; i < 6 * 60; ++i) {
    engine.runFrames(1);
    if (at().z > 3.6f && at().z < 6.4f) onStep = std::max(onStep, at().y);
    airborne = airborne || !motor->isGrounded();
  }
  EXPECT_NEAR(onStep, 0.25f, 0.02f);  // up on the step
  EXPECT_FALSE(airborne);             // on and off it without leaving the ground
  EXPECT_NEAR(at().z, 9 - motor->radius, 0.05f);  // stopped at the wall, not through it
  EXPECT_NEAR(at().y, 0, 0.02f);                  // down again beyond the step
}

TEST_F(MotorFixture, AStepTooHighIsAWall) {
  solid("Ledge", {4, 0.6f, 4}, {0, 0.3f, 5});  // 0.6 high, above the step height
  run(0.2f);
  driver->direction = {0, 0, 1};
  run(3);
  EXPECT_NEAR(at().z, 3 - motor->radius, 0.1f);
  EXPECT_NEAR(at().y, 0, 0.05f);
}

TEST_F(MotorFixture, JumpsFromTheGroundOnlyAndCrouchesUnderALowCeiling) {
  run(0.2f);
  driver->jump = true;
  float highest = 0;
  for (int i = 0; i < 90; ++i) {
    engine.runFrames(1);
    highest = std::max(highest, at().y);
    if (i == 10) {
      EXPECT_FALSE(motor->isGrounded());
      driver->jump = true;  // no second jump in the air
    }
  }
  EXPECT_GT(highest, 0.4f);
  EXPECT_LT(highest, 1.5f);
  EXPECT_TRUE(motor->isGrounded());

  driver->crouch = true;
  run(0.2f);
  EXPECT_TRUE(motor->isCrouching());
  EXPECT_TRUE(animator->getBool("Crouch"));
  EXPECT_FLOAT_EQ(motor->capsule()->height, motor->crouchHeight);
  solid("Ceiling", {4, 0.2f, 4}, {0, 1.45f, 0});  // room for the crouched capsule only
  driver->crouch = false;
  run(0.5f);
  EXPECT_TRUE(motor->isCrouching());
  engine.destroy(engine.find("Ceiling"));
  run(0.5f);
  EXPECT_FALSE(motor->isCrouching());
  EXPECT_FLOAT_EQ(motor->capsule()->height, motor->height);
}

TEST_F(MotorFixture, AnAICharacterControlWalksItOverTheNavigationMeshWithTheSameLocomotion) {
  solid("Wall", {8, 2, 0.6f}, {0, 1, 4});  // straight between it and the target
  SceneObject& surfaceObj = engine.createObject("Navigation");
  auto& surface = surfaceObj.addComponent<NavMeshSurface>();
  surface.size = {30, 6, 30};
  surface.settings.agentRadius = 0.35f;
  ASSERT_TRUE(surface.buildNavMesh());
  SceneObject& target = engine.createObject("Target");
  target.transform().setPosition({0, 0, 9});
  driver->setEnabled(false);
  auto& agent = character.addComponent<NavMeshAgent>();
  agent.speed = 2.5f;
  agent.radius = 0.35f;
  agent.stoppingDistance = 1;
  auto& ai = character.addComponent<AICharacterControl>();
  moveWithMotor(ai, *motor);
  ai.setTarget(target.transform());

  float mostForward = 0, widest = 0;
  for (int i = 0; i < 12 * 60; ++i) {
    engine.runFrames(1);
    mostForward = std::max(mostForward, animator->getFloat("Forward"));
    widest = std::max(widest, std::abs(at().x));
  }
  // It went round the wall (4 wide either side of it), on its own feet.
  EXPECT_GT(widest, 3.5f);
  EXPECT_LT(distance(at(), target.transform().position()), 1.5f);
  EXPECT_GT(mostForward, 0.55f);  // between a walk (0.5) and a run (1) for 2.5 a second
  EXPECT_LT(animator->getFloat("Forward"), 0.05f);  // arrived: standing
  EXPECT_TRUE(motor->isGrounded());
}

TEST(FollowCameraRig, SwingsBehindTheTargetAtItsTurnSpeedAndNotAtZero) {
  struct Case {
    float turnSpeed;
    float yawAfterHalfASecond;
  } cases[] = {
      {5, 90 * (1 - std::pow(1 - 5.0f / 60, 30))},  // a share of 5 per second of what is left, each frame
      {0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.turnSpeed);
    Engine engine;
    SceneObject& target = engine.createObject("Player");
    target.setTag("Player");
    SceneObject& cam = engine.createObject("Camera");
    auto& rig = cam.addComponent<FollowCameraRig>();
    rig.avoidWalls = false;
    engine.runFrames(1);  // snaps behind the target's facing (+z)
    EXPECT_NEAR(rig.yaw(), 0, 1e-4f);
    EXPECT_NEAR(cam.transform().position().z, -rig.distance * std::cos(rig.pitch / 57.29578f), 1e-3f);
    rig.setTurnSpeed(c.turnSpeed);
    rig.spinTurnLimit = 0;  // the target's quarter turn comes in one frame
    target.transform().setEulerAngles({0, 90, 0});
    engine.runFrames(30);
    EXPECT_NEAR(rig.yaw(), c.yawAfterHalfASecond, 0.01f);
    // The camera looks along the rig's heading, toward the target.
    const Vec3 toTarget = target.transform().position() + Vec3{0, rig.height, 0} - cam.transform().position();
    EXPECT_GT(dot(toTarget.normalized(), cam.transform().forward()), 0.999f);
  }
}

// Steers the motor with a stick relative to the camera, as the player's
// controls do: the camera's heading at each step decides the direction.
class StickDriver : public Behaviour {
 public:
  Ref<SceneObject> camera;
  float right = 0, up = 0;
  void fixedUpdate() override {
    auto* m = sceneObject().getComponent<CharacterMotor>();
    if (!m || !camera) return;
    const Transform& c = camera->transform();
    const Vec3 f = Vec3{c.forward().x, 0, c.forward().z}.normalized();
    const Vec3 r = Vec3{c.right().x, 0, c.right().z}.normalized();
    m->move(f * up + r * right, false, false);
  }
};

// The stick pushed back or to the side of a camera that swings behind the
// character's facing at the turn speed the player's controller sets: the
// character gets somewhere instead of spinning on the spot with the camera.
TEST_F(MotorFixture, AStickPushedBackOrAsideMovesTheCharacterInsteadOfSpinningTheCamera) {
  struct Case {
    const char* name;
    float right, up;
    float leastTravel;  // from the start, after three seconds
  } cases[] = {
      {"back: runs toward the camera", 0, -1, 8},
      {"aside: a wide curve, not a circle on the spot", 1, 0, 3},
  };
  SceneObject& cam = engine.createObject("Camera");
  auto& rig = cam.addComponent<FollowCameraRig>();
  rig.target = &character;
  rig.avoidWalls = false;
  rig.setTurnSpeed(5);
  driver->setEnabled(false);
  auto& stick = character.addComponent<StickDriver>();
  stick.camera = &cam;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    stick.right = stick.up = 0;
    character.transform().setPositionAndRotation({0, 0, 0}, Quat::euler(0, 0, 0));
    rig.snap();
    run(0.5f);
    const Vec3 start = at();
    const float startYaw = rig.yaw();
    stick.right = c.right;
    stick.up = c.up;
    float fastestSwing = 0, lastYaw = rig.yaw();
    for (int i = 0; i < 180; ++i) {
      engine.runFrames(1);
      float d = std::fmod(rig.yaw() - lastYaw + 540.0f, 360.0f) - 180.0f;
      fastestSwing = std::max(fastestSwing, std::abs(d) * 60);
      lastYaw = rig.yaw();
    }
    EXPECT_GT(distance(at(), start), c.leastTravel);
    EXPECT_LT(fastestSwing, 2 * rig.spinTurnLimit) << "degrees a second";
    if (c.up < 0) {  // the camera held its heading, looking at the character's front
      EXPECT_NEAR(std::fmod(rig.yaw() - startYaw + 540.0f, 360.0f) - 180.0f, 0, 30);
    }
  }
}

TEST(FollowCameraRig, CatchesUpWithTheTargetAndKeepsOutOfWalls) {
  Engine engine;
  engine.addSystem<PhysicsWorld>();
  SceneObject& target = engine.createObject("Target");
  SceneObject& cam = engine.createObject("Camera");
  auto& rig = cam.addComponent<FollowCameraRig>();
  rig.target = &target;
  rig.pitch = 0;
  engine.runFrames(1);
  target.transform().setPosition({10, 0, 0});
  engine.runFrames(60);
  EXPECT_NEAR(cam.transform().position().x, 10, 0.05f);
  // A wall 2 units behind the pivot: the camera stays in front of it.
  SceneObject& wall = engine.createObject("Wall");
  wall.transform().setPosition({10, 1, -2.5f});
  wall.addComponent<BoxCollider>(Vec3{}, Vec3{6, 6, 1});
  engine.runFrames(2);
  EXPECT_GT(cam.transform().position().z, -2);
}

}  // namespace
}  // namespace eng

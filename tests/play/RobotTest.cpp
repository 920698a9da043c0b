// The run's danger: a robot in reach strikes the player after a wind-up and
// then at its interval; the player's hit points stop at zero and report the
// fall once. A robot shows its hits and leaves a wreck when it dies.
#include "PlayFixture.h"
#include "engine/core/Templates.h"
#include "play/Health.h"
#include "play/PlayerVitals.h"
#include "play/RobotAttack.h"
#include "play/RobotReactions.h"

namespace {
using eng::Vec3;
using playtest::PlayFixture;

TEST_F(PlayFixture, ARobotInReachStrikesAfterItsWindUpThenAtItsInterval) {
  eng::SceneObject& player = engine.createObject("Player");
  player.setTag("Player");
  auto& vitals = player.addComponent<PlayerVitals>();
  int downs = 0;
  vitals.onDown.addListener([&] { ++downs; });
  eng::SceneObject& robot = engine.createObject("Robot");
  auto& attack = robot.addComponent<RobotAttack>();  // finds the player by its tag
  attack.damage = 30;

  robot.transform().setPosition({3, 0, 0});  // out of reach
  run(100);
  EXPECT_EQ(vitals.hitPoints, 100);
  robot.transform().setPosition({1.2f, 0.3f, 0.8f});  // 1.44 away on the ground
  run(19);  // 0.38 s: still winding up
  EXPECT_EQ(vitals.hitPoints, 100);
  run(1);
  EXPECT_EQ(vitals.hitPoints, 70);
  run(49);  // the next blow one second after the first
  EXPECT_EQ(vitals.hitPoints, 70);
  run(1);
  EXPECT_EQ(vitals.hitPoints, 40);
  robot.transform().setPosition({1.2f, 2.0f, 0.8f});  // on a ledge above: out of reach
  run(100);
  EXPECT_EQ(vitals.hitPoints, 40);
  robot.transform().setPosition({0.5f, 0, 0});
  run(200);
  EXPECT_EQ(vitals.hitPoints, 0) << "hit points stop at zero";
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(attack.blows(), 4) << "no blows at a fallen player";
  vitals.Refill();
  EXPECT_EQ(vitals.hitPoints, 100);
  EXPECT_FALSE(vitals.down());
}

TEST_F(PlayFixture, ARobotShowsItsHitsAndLeavesAWreckWhereItFalls) {
  int wrecks = 0;
  eng::templates().add("TestWreck", [&](eng::SceneObject& o) {
    ++wrecks;
    o.setTag("Wreck");
  });
  auto controller = std::make_shared<eng::AnimatorController>("Robot");
  controller->addTrigger("GetDamage");
  controller->addLayer("Base").addState("Idle", std::make_shared<eng::AnimationClip>("Idle", 1.0f, true));
  eng::SceneObject& level = engine.createObject("Level");
  eng::SceneObject* robot;
  {
    eng::Engine::BuildScope scope(engine);
    robot = &engine.createObject("Robot", &level.transform());
    robot->transform().setPosition({4, 0, 2});
    robot->addComponent<eng::Animator>(controller);
    robot->addComponent<Health>().maxHealth = 20;
    robot->addComponent<RobotReactions>().wreck = "TestWreck";
  }
  run();
  auto& animator = *robot->getComponent<eng::Animator>();
  robot->getComponent<Health>()->TakeDamage(10);
  run();
  EXPECT_TRUE(animator.getBool("GetDamage"));
  robot->getComponent<Health>()->TakeDamage(10);
  run();
  eng::SceneObject* wreck = engine.findWithTag("Wreck");
  ASSERT_NE(wreck, nullptr);
  EXPECT_EQ(wrecks, 1);
  EXPECT_TRUE(playtest::near(wreck->transform().position(), {4, 0, 2}));
  EXPECT_EQ(wreck->transform().parent(), &level.transform());
  eng::Ref<eng::SceneObject> w(wreck);
  run(130);  // 2.6 s
  EXPECT_FALSE(w);
  EXPECT_EQ(wrecks, 1);
}

}  // namespace

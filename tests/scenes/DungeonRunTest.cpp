// The dungeon run played headless with real physics, navigation and
// animation, by feeding the virtual axes as the sticks would: a walk from
// the entrance to the exit along the navigation path into the next level;
// the exit's depth and the best depth kept; the robots' hunt, the player's
// fall and the run starting over; and ten shots that destroy a robot.
#include <gtest/gtest.h>

#include <cmath>

#include "LongRun.h"
#include "RunFixture.h"
#include "content/RunCharacters.h"
#include "engine/character/FollowCameraRig.h"
#include "engine/core/Templates.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/settings/Settings.h"
#include "play/Health.h"
#include "scenes/RunHud.h"

namespace {
using eng::Vec3;
using runtest::RunFixture;

Vec3 flat(Vec3 v) { return Vec3{v.x, 0, v.z}.normalized(); }

struct DungeonRun : RunFixture {
  // Pushes the move stick so that the player runs along `dir` (on the
  // ground) as seen through the main camera.
  void steer(Vec3 dir) {
    const eng::Transform& cam = eng::Camera::main(engine)->transform();
    const Vec3 d = flat(dir);
    input.virtualInput().setAxis("Horizontal", eng::dot(d, flat(cam.right())));
    input.virtualInput().setAxis("Vertical", eng::dot(d, flat(cam.forward())));
  }
  Vec3 at() const { return player->transform().position(); }
  Vec3 exitAt() const { return progress->exitTrigger()->transform().position(); }

  // Follows the navigation path to `goal`, planning again when the player
  // has not got on for two seconds; true when `done` comes within `seconds`.
  template <class Done>
  bool walkTo(Vec3 goal, float seconds, Done done) {
    eng::NavMeshSurface* surface = engine.findObjectOfType<eng::NavMeshSurface>();
    if (!surface) return false;
    eng::NavPath path;
    std::size_t next = 1;
    Vec3 lastCheck = at();
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames; ++i) {
      if (i % 120 == 0) {
        if (i > 0 && eng::distance(at(), lastCheck) < 0.5f) path.corners.clear();  // stuck: plan again
        lastCheck = at();
      }
      if (path.corners.empty()) {
        if (!surface->calculatePath(at(), goal, path)) return false;
        next = 1;
      }
      // The next corner further than a stride away (the last one always).
      while (next + 1 < path.corners.size()) {
        Vec3 to = path.corners[next] - at();
        to.y = 0;
        if (to.length() > 0.7f) break;
        ++next;
      }
      steer((next < path.corners.size() ? path.corners[next] : goal) - at());
      run();
      if (done()) return true;
    }
    return false;
  }
};

TEST_F(DungeonRun, ThePlayerWalksThePathFromTheEntranceToTheExitAndTheNextLevelStarts) {
  ASSERT_TRUE(startRun(21, 0));
  const std::int32_t firstSeed = LevelManager::instance->seed;
  const Vec3 exit = exitAt();
  eng::NavPath path;
  ASSERT_TRUE(engine.findObjectOfType<eng::NavMeshSurface>()->calculatePath(at(), exit, path))
      << "the exit is reachable on the navigation mesh";
  ASSERT_TRUE(walkTo(exit, 240, [&] { return progress->exitsReached() == 1; }))
      << "still " << eng::distance(at(), exit) << " from the exit";
  input.virtualInput().clear();
  ASSERT_TRUE(waitForLevel());
  EXPECT_EQ(progress->depth(), 2);
  EXPECT_NE(LevelManager::instance->seed, firstSeed);
  eng::SceneObject* respawn = engine.findWithTag("Respawn");
  ASSERT_NE(respawn, nullptr);
  run(30);
  EXPECT_LT(eng::distance(at(), respawn->transform().position()), 1.0f) << "the player starts the new level at its entrance";
  EXPECT_GT(at().y, -0.1f);
}

// The exit goes one level deeper and keeps the best depth; the player's
// fall starts the run over at depth 1, and the best depth outlives a restart.
TEST_F(DungeonRun, TheExitGoesDeeperAndAFallStartsTheRunOver) {
  ASSERT_TRUE(startRun(5, 0));
  EXPECT_EQ(progress->depth(), 1);
  ASSERT_NE(progress->exitTrigger(), nullptr);
  player->transform().setPosition(exitAt() + Vec3{0, 0.2f, 0});
  run(2);
  EXPECT_EQ(progress->exitsReached(), 1);
  ASSERT_TRUE(waitForLevel());
  EXPECT_EQ(progress->depth(), 2);
  EXPECT_EQ(store().getInt(RunProgress::kBestDepthKey), 2);
  RunHud* hud = engine.findObjectOfType<RunHud>();
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(hud->depthLine(), "Depth 2   best 2");

  vitals().Hurt(60);
  EXPECT_EQ(hud->healthLine(), "Health 40 / 100");
  vitals().Hurt(60);
  ASSERT_TRUE(waitForLevel());
  EXPECT_EQ(progress->depth(), 1);
  EXPECT_EQ(progress->restarts(), 1);
  EXPECT_EQ(vitals().hitPoints, 100);
  EXPECT_EQ(progress->bestDepth(), 2);

  restart();
  engine.scenes().loadScene("DungeonRun");
  run();
  progress = engine.findObjectOfType<RunProgress>();
  player = engine.findWithTag("Player");
  ASSERT_TRUE(waitForLevel());
  EXPECT_EQ(progress->bestDepth(), 2);
}

// Ten robots released at spawn points walk the navigation mesh to the
// standing player and strike it; at zero hit points the run starts over.
TEST_F(DungeonRun, RobotsHuntThePlayerAndItsFallStartsTheRunOver) {
  DG_LONG_RUN();
  ASSERT_TRUE(startRun(8, 10));
  const int released = RunHud::robotsLeft();
  EXPECT_GT(released, 0);
  EXPECT_LE(released, 10);
  float nearest = 1e9f;
  bool hurt = false;
  for (int i = 0; i < 60 * 150 && progress->restarts() == 0; ++i) {
    run();
    hurt |= vitals().hitPoints < 100;
    for (eng::SceneObject* r : engine.findObjectsWithTag("Enemy1")) {
      nearest = std::min(nearest, eng::distance(r->transform().position(), at()));
      EXPECT_GT(r->transform().position().y, -0.5f) << "a robot fell through the floor";
    }
  }
  EXPECT_LT(nearest, 2.0f);
  EXPECT_TRUE(hurt);
  ASSERT_EQ(progress->restarts(), 1) << "the robots never brought the player down";
  ASSERT_TRUE(waitForLevel());
  EXPECT_EQ(progress->depth(), 1);
  EXPECT_EQ(vitals().hitPoints, 100);
}

// A player that only aims and fires, with a robot standing in front of it
// on open ground: the tenth hit destroys the robot.
TEST_F(RunFixture, TenShotsFromAnAimingPlayerDestroyARobotInFront) {
  content::registerRunTemplates();
  eng::SceneObject& ground = engine.createObject("Ground");
  ground.addComponent<eng::BoxCollider>(Vec3{0, -0.5f, 0}, Vec3{60, 1, 60});
  eng::SceneObject* shooterObj = nullptr;
  {
    // As in a scene: the player wakes with its camera there.
    eng::Engine::BuildScope scope(engine);
    shooterObj = eng::templates().instantiate("Player", Vec3{0, 0, 0}, eng::Quat::identity());
    ASSERT_NE(shooterObj, nullptr);
    content::addFollowCamera(engine, *shooterObj);
  }
  eng::SceneObject* robot = eng::templates().instantiate("RunRobot", Vec3{0, 0, 6}, eng::Quat::euler(0, 180, 0));
  ASSERT_NE(robot, nullptr);
  eng::Ref<eng::SceneObject> alive(robot);
  run(30);  // everyone stands on the ground
  player = shooterObj;
  CharacterController& gun = shooter();
  input.virtualInput().setAxis("Mouse Y", 1);  // aim straight ahead, up the stick
  int shotsAtDeath = 0;
  for (int i = 0; i < 600 && alive; ++i) {
    run();
    if (alive) {
      EXPECT_EQ(alive->getComponent<Health>()->currentHealth, 100 - 10 * gun.shotsFired());
    }
    if (!alive) shotsAtDeath = gun.shotsFired();
  }
  EXPECT_FALSE(alive);
  EXPECT_EQ(shotsAtDeath, 10);
  EXPECT_EQ(RunHud::robotsLeft(), 0);
}

}  // namespace

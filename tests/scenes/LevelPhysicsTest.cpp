// A dressed level stands as a static world: bodies rest on its floors and
// stay inside its walls.
#include <cmath>

#include "DressedLevelFixture.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {
using leveltest::DressedLevel;
using eng::Vec3;

eng::Rigidbody& dropBall(eng::Engine& engine, Vec3 at, float radius) {
  eng::SceneObject& o = engine.createObject("Ball");
  o.transform().setPosition(at);
  o.addComponent<eng::SphereCollider>(Vec3{}, radius);
  return o.addComponent<eng::Rigidbody>();
}

TEST_F(DressedLevel, ABallComesToRestOnTheEntranceFloor) {
  ASSERT_TRUE(dress(3));
  const Vec3 start = respawn() + Vec3{0, 3, 0};
  eng::Rigidbody& ball = dropBall(engine, start, 0.5f);
  engine.runFrames(250);
  // The entrance pad's top is 0.05 above the ground.
  EXPECT_NEAR(ball.transform().position().y, 0.55f, 0.02f);
  EXPECT_NEAR(ball.transform().position().x, start.x, 0.01f);
  EXPECT_NEAR(ball.transform().position().z, start.z, 0.01f);
  EXPECT_TRUE(ball.isSleeping());
  for (const auto& line : log.lines()) EXPECT_EQ(line.find("refused"), std::string::npos) << line;
}

// Balls thrown hard in every direction from the room centres bounce off
// walls, pillars and obstacles, roll through doors, and are still above a
// floor of the level after five seconds: none passed a wall into the void.
TEST_F(DressedLevel, ThrownBallsStayInsideTheWalls) {
  ASSERT_TRUE(dress(5));
  eng::Random rng(11);
  std::vector<eng::Rigidbody*> balls;
  for (eng::SceneObject* p : engine.findObjectsWithTag("EnemySpawnPoint")) {
    for (int k = 0; k < 3; ++k) {
      eng::Rigidbody& b = dropBall(engine, p->transform().position() + Vec3{0, 0.6f, 0}, 0.4f);
      const float a = rng.range(0.0f, 6.2831853f);
      b.setVelocity({std::cos(a) * 40, 0, std::sin(a) * 40});
      balls.push_back(&b);
    }
  }
  ASSERT_GE(balls.size(), 10u);
  engine.runFrames(250);
  for (eng::Rigidbody* b : balls) {
    const Vec3 p = b->transform().position();
    EXPECT_GT(p.y, -0.1f) << "a ball fell out of the level at " << p.x << ", " << p.z;
    eng::RaycastHit hit;
    EXPECT_TRUE(world->raycast(p, {0, -1, 0}, 5, &hit)) << p.x << ", " << p.z;
  }
}

}  // namespace

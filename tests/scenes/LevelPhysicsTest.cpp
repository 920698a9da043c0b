// A dressed level stands as a static world: bodies rest on its floors and
// stay inside its walls, in 3D and in the flat 2D layout.
#include <cmath>

#include "DressedLevelFixture.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Rigidbody2D.h"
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

// The flat layout: the 2D theme's box colliders are static walls. Boxes
// thrown from the room centres end inside the level's cells.
TEST_F(DressedLevel, The2DThemesBoxesAreWalls) {
  ASSERT_TRUE(dress(5, "greybox_2d"));
  eng::Random rng(3);
  std::vector<eng::Rigidbody2D*> boxes;
  for (eng::SceneObject* p : engine.findObjectsWithTag("EnemySpawnPoint")) {
    eng::SceneObject& o = engine.createObject("Box");
    o.transform().setPosition(p->transform().position());
    o.addComponent<eng::BoxCollider2D>().size = {0.8f, 0.8f};
    auto& rb = o.addComponent<eng::Rigidbody2D>();
    rb.setGravityScale(0);
    const float a = rng.range(0.0f, 6.2831853f);
    rb.setVelocity({std::cos(a) * 30, std::sin(a) * 30});
    boxes.push_back(&rb);
  }
  ASSERT_GE(boxes.size(), 4u);
  engine.runFrames(250);
  EXPECT_GT(world2D->colliderCount(), 100u);
  for (eng::Rigidbody2D* b : boxes) {
    const Vec3 p = b->transform().position();
    const int x = static_cast<int>(std::lround(p.x / manager->tileSizeX));
    const int y = static_cast<int>(std::lround(-p.y / manager->tileSizeY));
    ASSERT_TRUE(manager->levelGrid.inside(x, y)) << p.x << ", " << p.y;
    EXPECT_NE(manager->levelGrid(x, y), TileType::Empty) << "a box left the level at " << p.x << ", " << p.y;
  }
}

}  // namespace

// The preview character on a real 2D body: the speed limit holds after
// every physics step, and the facing follows the look stick alone.
#include <gtest/gtest.h>

#include <cmath>

#include "../engine/math/MathTestUtil.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "scenes/CharacterController2D.h"

namespace {
using eng::Vec2;
using eng::Vec3;
using mathtest::near;

class Character2D : public ::testing::Test {
 protected:
  Character2D() : engine(eng::Engine::Config{0.02f}) {
    engine.time().fixedDelta = 0.02f;
    eng::SceneObject& o = engine.createObject("Character");
    o.addComponent<eng::BoxCollider2D>().size = {1, 1};
    body = &o.addComponent<eng::Rigidbody2D>();
    body->setGravityScale(0);
    controller = &o.addComponent<CharacterController2D>();
    character = &o;
    engine.runFrames(1);  // start
  }
  void stick(const char* x, const char* y, Vec2 v) {
    input.virtualInput().setAxis(x, v.x);
    input.virtualInput().setAxis(y, v.y);
  }

  eng::Engine engine;
  eng::InputSystem& input = engine.addSystem<eng::InputSystem>();
  eng::PhysicsWorld2D& world = engine.addSystem<eng::PhysicsWorld2D>();
  eng::SceneObject* character = nullptr;
  eng::Rigidbody2D* body = nullptr;
  CharacterController2D* controller = nullptr;
};

TEST_F(Character2D, NeverFasterThanItsSpeedHoweverLongADirectionIsHeld) {
  EXPECT_EQ(controller->maxSpeed(), 2);
  for (Vec2 dir : {Vec2{1, 0}, Vec2{1, 1}, Vec2{-0.3f, -1}, Vec2{0, 0}}) {
    SCOPED_TRACE(testing::Message() << dir.x << ", " << dir.y);
    stick("Horizontal", "Vertical", dir);
    body->setVelocity({});
    float fastest = 0;
    for (int i = 0; i < 150; ++i) {
      engine.runFrames(1);
      fastest = std::max(fastest, body->velocity().length());
      ASSERT_LE(body->velocity().length(), 2.0f + 1e-5f) << "step " << i;
    }
    if (dir.length() > 0) {
      EXPECT_NEAR(fastest, 2, 1e-3f);
      // Moving along the stick.
      const Vec2 v = body->velocity();
      EXPECT_GT((v.x * dir.x + v.y * dir.y) / (v.length() * dir.length()), 0.999f);
    }
  }
}

// The up axis turns toward the opposite of the look stick, a share of the
// way each step; at rest it keeps the facing while the push still applies.
TEST_F(Character2D, TheFacingFollowsTheLookStickAndStaysWhenItRests) {
  stick("Mouse X", "Mouse Y", {1, 0});
  engine.runFrames(1);
  const Vec3 firstStep = character->transform().up();
  EXPECT_TRUE(near(firstStep, Vec3{-0.1f, 0.9f, 0}.normalized(), 1e-4f));
  engine.runFrames(120);
  EXPECT_TRUE(near(character->transform().up(), {-1, 0, 0}, 1e-3f));

  stick("Mouse X", "Mouse Y", {0, 0});
  stick("Horizontal", "Vertical", {0, 1});
  const eng::Quat facing = character->transform().rotation();
  engine.runFrames(30);
  EXPECT_LT(eng::angleBetween(character->transform().rotation(), facing), 0.01f);
  EXPECT_GT(body->velocity().y, 1.0f);
  // The facing stays in the plane: a turn about z only.
  EXPECT_NEAR(character->transform().forward().z, 1, 1e-5f);
}

}  // namespace

// The top-down preview played headless as a player would: the move stick
// pushed by a finger rolls the character over the 2D physics, the walls
// hold it, the camera glides after it.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "content/GameScenes.h"
#include "engine/input/TouchStick.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/RenderSystem.h"
#include "generation/LevelManager.h"
#include "scenes/Minimal2DScene.h"

namespace {
using eng::Vec2;
using eng::Vec3;

struct TopDownPlay : gametest::GameFixture {
  TopDownPlay() {
    LevelManager::instance.reset();
    input.setScreenSize({1280, 720});
    engine.addSystem<eng::RenderSystem>();
    engine.addSystem<eng::PhysicsWorld2D>();
    content::GameOptions options;
    options.seed = 4;
    options.seedGiven = true;
    content::registerGameScenes(engine, options);
    engine.scenes().loadScene("TopDownPreview");
  }
  ~TopDownPlay() override { LevelManager::instance.reset(); }

  eng::TouchStick* stick(const std::string& name) {
    for (eng::TouchStick* s : eng::TouchStick::enabledSticks(engine))
      if (s->sceneObject().name() == name) return s;
    return nullptr;
  }
};

TEST_F(TopDownPlay, TheMoveStickRollsTheCharacterAndTheCameraFollows) {
  Minimal2DScene* scene = nullptr;
  for (int i = 0; i < 120 && !(scene && scene->character()); ++i) {
    run();
    scene = engine.findObjectOfType<Minimal2DScene>();
  }
  ASSERT_TRUE(scene && scene->character()) << "no character after two seconds";
  eng::SceneObject& character = *scene->character();
  runSeconds(2);  // the camera glides to the entrance
  const Vec3 start = character.transform().position();
  eng::Transform& camera = scene->transform();
  EXPECT_NEAR(camera.position().x, start.x, 0.5f);
  EXPECT_NEAR(camera.position().y, start.y, 0.5f);

  // A finger on the move stick, pushed to full tilt in four directions in
  // turn, a second each: the character goes that way at no more than its speed.
  eng::TouchStick* move = stick("Move Stick");
  ASSERT_NE(move, nullptr);
  const Vec2 centre = move->area.center();
  const float r = move->effectiveRadius();
  input.touchDown(1, centre);
  run();
  auto* body = character.getComponent<eng::Rigidbody2D>();
  for (Vec2 dir : {Vec2{0, 1}, Vec2{1, 0}, Vec2{0, -1}, Vec2{-1, 0}}) {
    SCOPED_TRACE(testing::Message() << dir.x << ", " << dir.y);
    const Vec3 before = character.transform().position();
    input.touchMove(1, centre + dir * r);
    float fastest = 0;
    for (int i = 0; i < 60; ++i) {
      run();
      fastest = std::max(fastest, body->velocity().length());
    }
    const Vec3 moved = character.transform().position() - before;
    EXPECT_GT(moved.x * dir.x + moved.y * dir.y, 0.3f);
    EXPECT_LE(fastest, 2.0f + 1e-4f);
  }
  input.touchUp(1);
  runSeconds(3);
  EXPECT_LT(body->velocity().length(), 0.05f) << "it glides to a stop";
  EXPECT_NEAR(camera.position().x, character.transform().position().x, 0.2f);

  // Held up for a long while, the character ends against a wall, not in the void.
  input.touchDown(2, centre);
  run();
  input.touchMove(2, centre + Vec2{0, r});
  runSeconds(60);
  input.touchUp(2);
  const Vec3 end = character.transform().position();
  LevelManager* lm = LevelManager::instance.get();
  ASSERT_NE(lm, nullptr);
  const int cx = static_cast<int>(std::floor(end.x / lm->tileSizeX + 0.5f));
  const int cy = static_cast<int>(std::floor(-end.y / lm->tileSizeY + 0.5f));
  ASSERT_TRUE(lm->levelGrid.inside(cx, cy)) << end.x << ", " << end.y;
  EXPECT_NE(lm->levelGrid(cx, cy), TileType::Empty) << "the character left the level at " << cx << ", " << cy;
}

}  // namespace

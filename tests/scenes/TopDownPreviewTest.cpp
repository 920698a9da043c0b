// The top-down preview's scripts: the camera follower, the pixel scaler and
// the scene controller over real generated 2D levels.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../engine/math/MathTestUtil.h"
#include "content/GameTheme.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "generation/LevelBuilder_01.h"
#include "generation/LevelManager.h"
#include "scenes/Minimal2DScene.h"
#include "scenes/PixelArtScaler.h"
#include "scenes/SmoothFollow2D.h"

namespace {
using eng::Vec3;
using mathtest::near;

// An orthographic size is half the visible height, so the pixels per unit are height / (2 * size).
// That figure is rounded to a whole number and turned back into a size: 100 pixels at size 20 give
// 2.5, rounded to 2, and 100 / 2 / 2 = 25.
TEST(PixelArtScaler, SnapsToAWholeNumberOfPixelsPerUnit) {
  struct Case {
    int height;
    float size, snapped;
  } cases[] = {
      {1080, 7, 1080.0f / 77 / 2},  // 77.14 pixels per unit -> 77
      {1080, 5, 5},                 // 108 exactly
      {720, 30, 30},                // 12 exactly
      {100, 20, 25},                // 2.5 -> 2 (halves to even)
      {140, 20, 17.5f},             // 3.5 -> 4
      {9, 5, 4.5f},                 // 0.9 -> 1
      {4, 5, 5},                    // 0.4 -> 0: too small to snap, the size stays
      {0, 5, 5},                    // a minimised window
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.height << " pixels, size " << c.size);
    EXPECT_FLOAT_EQ(PixelArtScaler::snappedSize(c.height, c.size), c.snapped);
  }
}

// The table's first row again, this time through the component: the size has to go from 7 to about
// 7.013 without the test calling snappedSize.
TEST(PixelArtScaler, SetsTheMainCameraFromTheScreenAtStart) {
  eng::Engine engine;
  eng::RenderOptions ro;
  ro.headlessWidth = 1920;
  ro.headlessHeight = 1080;
  engine.addSystem<eng::RenderSystem>(ro);
  eng::SceneObject& camObj = engine.createObject("Main Camera");
  camObj.setTag("MainCamera");
  auto& cam = camObj.addComponent<eng::Camera>();
  cam.orthographic = true;
  cam.orthographicSize = 7;
  camObj.addComponent<PixelArtScaler>();
  engine.runFrames(2);
  EXPECT_FLOAT_EQ(cam.orthographicSize, 1080.0f / 77 / 2);
}

// The expected share is five times the frame time, capped at 1. A 0.1 s frame covers half the way,
// from (0, 0) to (5, -2) for a target at (10, -4); a 0.5 s frame would give 2.5 and must stop at
// the target instead of passing it.
TEST(SmoothFollow2D, GlidesAShareOfTheWayInThePlaneAndKeepsItsDepth) {
  eng::Engine engine;
  eng::SceneObject& camera = engine.createObject("Camera");
  eng::SceneObject& target = engine.createObject("Target");
  auto& follow = camera.addComponent<SmoothFollow2D>();
  engine.frame(0.02f);  // start
  struct Case {
    float frame, share;
  } cases[] = {{0.02f, 0.1f}, {0.1f, 0.5f}, {0.2f, 1}, {0.5f, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    // Both positions are set again for each case, since the row before left the camera moved.
    camera.transform().setPosition({0, 0, -10});
    target.transform().setPosition({10, -4, 3});
    // The row before left a target set. Clearing it also makes this frame leave the camera at its
    // start, which the measured frame below relies on.
    follow.target = nullptr;
    engine.frame(c.frame);
    EXPECT_TRUE(near(camera.transform().position(), {0, 0, -10})) << "no target: it stays";
    follow.target = &target;
    engine.frame(c.frame);
    EXPECT_TRUE(near(camera.transform().position(), Vec3{10 * c.share, -4 * c.share, -10}, 1e-5f));
  }
}

// The scene as the content wires it: camera with the controller and the
// follower, a level manager with the greybox 2D theme, the overlay.
class PreviewScene : public ::testing::Test {
 protected:
  PreviewScene() {
    // The instance is static and outlives a fixture, so it is cleared here and in the destructor
    // to keep one test's manager out of the next.
    LevelManager::instance.reset();
    eng::templates().add("TestCharacter2D", [](eng::SceneObject&) {}, Vec3{0, 0, -1});
    eng::SceneObject& levelObj = engine.createObject("LevelManager");
    manager = &levelObj.addComponent<LevelManager>();
    levelObj.addComponent<LevelBuilder_01>();
    manager->is2D = true;
    ThemeLoadResult t = content::loadGameTheme("greybox_2d");
    // A fatal assertion cannot be used in a constructor, so a failed load is only recorded here
    // and the check below keeps an absent theme from being moved from.
    EXPECT_TRUE(t.ok()) << t.faultText();
    if (t.ok()) manager->levelTheme = std::make_shared<const LevelTheme>(std::move(*t.theme));

    eng::SceneObject& overlay = engine.createObject("Overlay");
    group = &overlay.addComponent<eng::CanvasGroup>();
    label = &engine.createObject("Info", &overlay.transform()).addComponent<eng::Text>();

    // The scope stays open to the end of the constructor, so the camera's scripts get their fields
    // and the manager its listeners before it closes.
    eng::Engine::BuildScope scope(engine);
    eng::SceneObject& camObj = engine.createObject("Main Camera");
    camObj.transform().setPosition({0, 0, -100});
    follow = &camObj.addComponent<SmoothFollow2D>();
    scene = &camObj.addComponent<Minimal2DScene>();
    scene->canvasGroup = group;
    scene->text_LevelGenerationInfo = label;
    scene->characterPrefab = "TestCharacter2D";
    // The label is noted before the scene is told, so each entry is the text shown during the
    // stage that has just ended.
    manager->onLevelLayoutComplete.addListener([this] {
      texts.push_back(label->text);
      scene->LayoutGenerationComplete();
    });
    manager->onLevelGenerationComplete.addListener([this] {
      texts.push_back(label->text);
      scene->LevelGenerated();
      ++levels;
    });
  }
  ~PreviewScene() override { LevelManager::instance.reset(); }

  // Runs until the next level is placed; false after too many frames.
  bool nextLevel() {
    // Counts from the moment of the call, so levels placed earlier do not satisfy it.
    const int before = levels;
    for (int i = 0; i < 60 && levels == before; ++i) engine.runFrames(1);
    return levels > before;
  }
  Vec3 respawn() const {
    eng::SceneObject* r = engine.findWithTag("Respawn");
    // Gives the origin when nothing carries the tag.
    return r ? r->transform().position() : Vec3{};
  }

  // Declared before the engine and so destroyed after it: the capture still covers the engine's
  // teardown.
  eng::LogCapture log;
  eng::Engine engine;
  LevelManager* manager = nullptr;
  eng::CanvasGroup* group = nullptr;
  eng::Text* label = nullptr;
  SmoothFollow2D* follow = nullptr;
  Minimal2DScene* scene = nullptr;
  std::vector<std::string> texts;
  int levels = 0;
};

TEST_F(PreviewScene, TheOverlayShowsTheProgressUntilTheCharacterStandsOnTheEntrance) {
  // The overlay is first put in the opposite state, so the checks after the first frame show that
  // the scene opened it and not that the defaults happened to match.
  group->alpha = 0.3f;
  group->blocksRaycasts = false;
  group->sceneObject().setActive(false);
  engine.runFrames(1);  // start: a new level
  EXPECT_TRUE(group->sceneObject().activeSelf());
  EXPECT_EQ(group->alpha, 1);
  EXPECT_TRUE(group->blocksRaycasts);
  ASSERT_TRUE(nextLevel());
  // Comparing the whole list also proves that each stage reported exactly once.
  EXPECT_EQ(texts, (std::vector<std::string>{"Generating Layout...", "Generating Level Visuals..."}));
  EXPECT_FALSE(group->sceneObject().activeSelf());
  ASSERT_NE(scene->character(), nullptr);
  EXPECT_TRUE(near(scene->character()->transform().position(), respawn()));
  EXPECT_EQ(follow->target.get(), scene->character());
}

// A second level moves the one character to the new entrance, and the
// camera keeps gliding after it.
TEST_F(PreviewScene, ANewLevelReusesTheCharacterAtTheNewEntrance) {
  ASSERT_TRUE(nextLevel());
  eng::Ref<eng::SceneObject> first(scene->character());
  const std::int32_t firstSeed = manager->seed;
  const Vec3 firstEntrance = respawn();
  scene->GenerateNewLevel();
  EXPECT_TRUE(group->sceneObject().activeSelf());
  ASSERT_TRUE(nextLevel());
  EXPECT_NE(manager->seed, firstSeed);
  EXPECT_EQ(scene->character(), first.get());
  // The first level's marker must be gone, or respawn() could return the old entrance.
  EXPECT_EQ(engine.findObjectsWithTag("Respawn").size(), 1u);
  // The wide tolerance demands a clearly different entrance; otherwise the next check would also
  // pass for a character that was never moved.
  EXPECT_FALSE(near(respawn(), firstEntrance, 1));
  EXPECT_TRUE(near(first->transform().position(), respawn()));
  EXPECT_EQ(follow->target.get(), first.get());
  // Each frame closes only a share of the remaining gap, so coming within 0.01 takes many frames.
  engine.runFrames(240);
  const Vec3 cam = follow->transform().position();
  EXPECT_NEAR(cam.x, respawn().x, 0.01f);
  EXPECT_NEAR(cam.y, respawn().y, 0.01f);
  EXPECT_EQ(cam.z, -100);
}

// A theme whose entrance has no "Respawn" object: the character starts on
// the entrance cell, and the log says why.
TEST_F(PreviewScene, WithoutARespawnObjectTheCharacterStartsOnTheEntranceCell) {
  // The fixture's listener has to go because the tags must be removed after the level is placed
  // but before the scene looks for them. Its replacement still raises the count, which nextLevel()
  // waits on.
  manager->onLevelGenerationComplete.removeAllListeners();
  manager->onLevelGenerationComplete.addListener([this] {
    for (eng::SceneObject* r : engine.findObjectsWithTag("Respawn")) r->setTag("Untagged");
    scene->LevelGenerated();
    ++levels;
  });
  ASSERT_TRUE(nextLevel());
  // The -1 stays if no cell is an entrance, which the assertion below tells apart from column 0.
  int ex = -1, ey = -1;
  for (int x = 0; x < manager->xSize; ++x)
    for (int y = 0; y < manager->ySize; ++y)
      if (manager->levelGrid(x, y) == TileType::Entrance) ex = x, ey = y;
  ASSERT_GE(ex, 0);
  // Cells lie 12 units apart and rows run downwards, so cell (3, 2) is at (36, -24).
  EXPECT_TRUE(near(scene->character()->transform().position(), Vec3{12.0f * ex, -12.0f * ey, 0}));
  EXPECT_FALSE(group->sceneObject().activeSelf());
  ASSERT_FALSE(log.lines().empty());
  EXPECT_NE(log.lines().back().find("no object tagged Respawn"), std::string::npos) << log.lines().back();
}

}  // namespace

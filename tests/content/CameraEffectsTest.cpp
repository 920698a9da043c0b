// Every scene's camera shows the stored brightness and contrast.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "content/GameScenes.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "frontend/BrightnessEffect.h"

namespace {

struct CameraFixture : gametest::GameFixture {};

TEST_F(CameraFixture, ACameraBuiltWithoutTheEffectGetsItWithTheStoredValues) {
  store().setFloat("_BrightnessValue", 0.7f);
  store().setFloat("_ContrastValue", 1.3f);
  content::registerGameScenes(engine, {});
  ASSERT_TRUE(engine.scenes().loadScene("RenderTest"));
  run(2);
  eng::Camera* cam = eng::Camera::main(engine);
  ASSERT_NE(cam, nullptr);
  auto* effect = cam->sceneObject().getComponent<BrightnessEffect>();
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->_Brightness, 0.7f);
  EXPECT_EQ(effect->_Contrast, 1.3f);
}

// At the neutral brightness and contrast the picture is unchanged, so the
// camera spends no effect pass on it; any other value takes the pass.
TEST_F(CameraFixture, TheNeutralPictureCostsNoEffectPass) {
  auto& render = engine.addSystem<eng::RenderSystem>();
  content::registerGameScenes(engine, {});
  for (float brightness : {1.0f, 0.7f}) {
    store().setFloat("_BrightnessValue", brightness);
    ASSERT_TRUE(engine.scenes().loadScene("WeaponPreview"));
    run(2);
    EXPECT_EQ(render.stats().effectPasses, brightness == 1 ? 0 : 1) << brightness;
  }
}

}  // namespace

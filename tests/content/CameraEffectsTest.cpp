// Every scene's camera shows the stored brightness and contrast.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "content/GameScenes.h"
#include "engine/render/Camera.h"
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

}  // namespace

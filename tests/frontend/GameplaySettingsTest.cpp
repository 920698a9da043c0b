// The gameplay panel's sliders: stored values are loaded, applied to the
// brightness effect and to every sound, stored again, and survive a restart.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "frontend/GameplayMenuController.h"

namespace {

// Follows a setting from its slider through the panel to the brightness effect, the sounds and the
// store, and back again on the next opening. The scene builder reads lo, hi and withSoundManager
// when the scene loads, so a test sets them before open(). The slider listeners pass no value on;
// they only call the panel's matching Set method. panel and effect point into the scene built
// last.
struct SettingsFixture : gametest::GameFixture {
  float lo = 0, hi = 2;
  bool withSoundManager = true;
  GameplayMenuController* panel = nullptr;
  BrightnessEffect* effect = nullptr;

  SettingsFixture() {
    engine.addSystem<eng::RenderSystem>();
    engine.scenes().addScene("Gameplay", [this](eng::Engine& e) {
      // The exists() test keeps a second build from adding another manager beside one that is
      // still alive.
      if (withSoundManager && !eng::SoundManager::exists()) eng::templates().instantiate(eng::kSoundManagerTemplate);
      auto& cam = e.createObject("Main Camera");
      cam.addComponent<eng::Camera>();
      effect = &cam.addComponent<BrightnessEffect>();
      auto& canvas = eng::ui::makeCanvas(e, "Canvas", {800, 600}).sceneObject();
      panel = &canvas.addComponent<GameplayMenuController>();
      panel->_BrightnessEffect = effect;
      panel->BrightnessSlider = &eng::ui::makeSlider(canvas, "Brightness", {0, 60}, {200, 20}, lo, hi);
      panel->ContrastSlider = &eng::ui::makeSlider(canvas, "Contrast", {0, 0}, {200, 20}, lo, hi);
      panel->SoundSlider = &eng::ui::makeSlider(canvas, "Sounds", {0, -60}, {200, 20}, lo, hi);
      // The listeners copy this pointer, so they stay tied to the panel of their own scene; the
      // member is redirected by the next build.
      GameplayMenuController* p = panel;
      panel->BrightnessSlider->onValueChanged.addListener([p](float) { p->SetBrightness(); });
      panel->ContrastSlider->onValueChanged.addListener([p](float) { p->SetContrast(); });
      panel->SoundSlider->onValueChanged.addListener([p](float) { p->SetSounds(); });
    });
  }
  void open() {
    engine.scenes().loadScene("Gameplay");
    run(2);
  }
};

TEST_F(SettingsFixture, AFreshInstallShowsAndAppliesOneEverywhere) {
  open();
  EXPECT_EQ(panel->BrightnessSlider->value(), 1);
  EXPECT_EQ(panel->ContrastSlider->value(), 1);
  EXPECT_EQ(panel->SoundSlider->value(), 1);
  EXPECT_EQ(effect->getFloat("_Brightness"), 1);
  EXPECT_EQ(effect->getFloat("_Contrast"), 1);
  // An ASSERT, because the loop below dereferences the instance.
  ASSERT_TRUE(eng::SoundManager::exists());
  for (const eng::Sound& s : eng::SoundManager::instance->sounds) {
    SCOPED_TRACE(s.name);
    EXPECT_EQ(s.volume, 1);  // the template gives some entries less
    EXPECT_EQ(s.source->volume(), 1);
  }
  // No slider was moved, so opening the panel is itself enough to write the three defaults.
  for (const char* key : {"_BrightnessValue", "_ContrastValue", "_SoundsValue"}) EXPECT_EQ(store().getFloat(key), 1) << key;
}

TEST_F(SettingsFixture, MovedSlidersAreStoredAndComeBackAfterARestart) {
  open();
  panel->BrightnessSlider->setValue(0.6f);
  panel->ContrastSlider->setValue(1.4f);
  panel->SoundSlider->setValue(0.25f);
  run();
  EXPECT_EQ(effect->getFloat("_Brightness"), 0.6f);
  EXPECT_EQ(eng::SoundManager::instance->find(eng::soundnames::Click)->volume, 0.25f);

  restart();
  // Without this reset the 0.25 expected at the end could be left over from before the restart
  // instead of being loaded from the store.
  eng::SoundManager::instance->setVolume(1);  // a new process starts from the template's volumes
  open();
  // Compared exactly: 0.6 has to come back from the store as the same float, so a slider that
  // snapped or rounded it would fail here.
  EXPECT_EQ(panel->BrightnessSlider->value(), 0.6f);
  EXPECT_EQ(panel->ContrastSlider->value(), 1.4f);
  EXPECT_EQ(panel->SoundSlider->value(), 0.25f);
  EXPECT_EQ(effect->getFloat("_Brightness"), 0.6f) << "the effect renders with the stored value";
  EXPECT_EQ(effect->getFloat("_Contrast"), 1.4f);
  EXPECT_EQ(eng::SoundManager::instance->find(eng::soundnames::MenuTheme)->source->volume(), 0.25f);
}

TEST_F(SettingsFixture, ARangeWithoutOneStoresTheClampedValue) {
  // Nothing is stored, so the default of 1 meets a slider that ends at 0.8. The slider holds 0.8,
  // and that value, not the 1, reaches the store and the effect.
  lo = 0.2f;
  hi = 0.8f;
  open();
  EXPECT_EQ(panel->BrightnessSlider->value(), 0.8f);
  EXPECT_EQ(store().getFloat("_BrightnessValue"), 0.8f);
  EXPECT_EQ(store().getFloat("_SoundsValue"), 0.8f);
  EXPECT_EQ(effect->_Contrast, 0.8f);
}

TEST_F(SettingsFixture, WithoutASoundManagerTheSoundValueStaysAsStored) {
  withSoundManager = false;
  store().setFloat("_SoundsValue", 0.4f);
  open();
  panel->SoundSlider->setValue(0.9f);
  // Neither opening the panel nor moving the slider to 0.9 replaced the stored 0.4: the sound
  // value is written only when there is a manager to apply it to.
  EXPECT_EQ(store().getFloat("_SoundsValue"), 0.4f);
  EXPECT_EQ(store().getFloat("_BrightnessValue"), 1) << "the other two still apply";
}

}  // namespace

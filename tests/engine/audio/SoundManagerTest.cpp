// The sound manager: play by name with bounded variance (and without touching
// the global generator), unknown names, the volume of every entry, and one
// persistent instance across scene loads.
#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "engine/audio/SoundManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

using namespace eng;
using namespace audiotest;

namespace {

// Instantiates the manager from its template in an engine with silent audio, then checks what Play
// and setVolume do to the entries and their sources. Each entry in sounds holds base values and a
// source of its own; Play sets that source's volume and pitch from them. The last test builds its
// world by hand, because there the scenes themselves must create the manager.
struct SoundManagerWorld : AudioWorld {
  SoundManager* manager = nullptr;
  SoundManagerWorld() {
    // The template must be registered before it can be instantiated, and instance is read only
    // after that. The base class has already installed the audio system by then.
    registerSoundManagerTemplate();
    templates().instantiate(kSoundManagerTemplate);
    manager = SoundManager::instance.get();
  }
};

}  // namespace

TEST(SoundManager, PlaysByNameWithBoundedVarianceAndLeavesTheGlobalGeneratorAlone) {
  SoundManagerWorld w;
  ASSERT_TRUE(SoundManager::exists());
  ASSERT_NE(w.manager, nullptr);
  Sound* step = w.manager->find(soundnames::Footstep);
  ASSERT_NE(step, nullptr);
  ASSERT_TRUE(step->source);
  EXPECT_EQ(&step->source->sceneObject(), &w.manager->sceneObject());
  step->volume = 0.5f;
  // The variance is the full width relative to the base: volume 0.5 * (1 ± 0.4 / 2) gives 0.4 to
  // 0.6, pitch 1 * (1 ± 0.2 / 2) gives 0.9 to 1.1.
  step->randomVolume = 0.4f;
  step->pitch = 1.0f;
  step->randomPitch = 0.2f;

  eng::random().setSeed(42);
  const Random::State before = eng::random().state();
  // The minimums start above and the maximums below the expected ranges, so the first play
  // replaces all four.
  float vmin = 1, vmax = 0, pmin = 2, pmax = 0;
  for (int i = 0; i < 200; ++i) {
    w.manager->Play(soundnames::Footstep);
    float v = step->source->volume(), p = step->source->pitch();
    vmin = std::min(vmin, v), vmax = std::max(vmax, v);
    pmin = std::min(pmin, p), pmax = std::max(pmax, p);
  }
  EXPECT_EQ(eng::random().state(), before) << "sound variance must not draw from the global generator";
  EXPECT_GE(vmin, 0.4f);
  EXPECT_LE(vmax, 0.6f);
  EXPECT_GE(pmin, 0.9f);
  EXPECT_LE(pmax, 1.1f);
  // The possible width is 0.2, and 200 plays must cover more than 0.15 of it.
  EXPECT_GT(vmax - vmin, 0.15f) << "the variance is applied";
  EXPECT_GT(pmax - pmin, 0.15f);

  EXPECT_TRUE(step->source->isPlaying());
  const PlayEvent& last = w.audio.playLog().back();
  EXPECT_EQ(last.clip, "footstep");
  EXPECT_FLOAT_EQ(last.volume, step->source->volume());
  EXPECT_FLOAT_EQ(last.pitch, step->source->pitch());
}

TEST(SoundManager, UnknownNameIsHarmlessAndVolumeReachesEveryEntry) {
  SoundManagerWorld w;
  {
    LogCapture log;
    w.manager->Play("NoSuchSound");
    EXPECT_TRUE(log.contains("NoSuchSound"));
  }
  EXPECT_EQ(w.audio.playCount(), 0u);
  EXPECT_EQ(w.audio.voiceCount(), 0u);

  // Played first, so that setVolume also meets an entry that is already sounding.
  w.manager->Play(soundnames::MenuTheme);
  w.manager->setVolume(0.3f);
  for (const Sound& s : w.manager->sounds) {
    EXPECT_FLOAT_EQ(s.volume, 0.3f) << s.name;
    EXPECT_FLOAT_EQ(s.source->volume(), 0.3f) << s.name;
  }
  w.manager->Play(soundnames::Click);  // variance 0.1 round the new base
  Sound* click = w.manager->find(soundnames::Click);
  // Half of 0.1 either way: 0.3 * 0.05 = 0.015, plus a little for rounding.
  EXPECT_NEAR(click->source->volume(), 0.3f, 0.3f * 0.05f + 1e-6f);
}

TEST(SoundManager, OneInstancePersistsAcrossSceneLoads) {
  AudioWorld w;
  registerSoundManagerTemplate();
  // The first scene creates the manager when there is none (as the main menu
  // does) and plays at once, before the scene's scripts have woken; the
  // second carries its own manager, which must give way.
  w.engine.scenes().addScene("Menu", [](Engine&) {
    if (!SoundManager::exists()) templates().instantiate(kSoundManagerTemplate);
    ASSERT_TRUE(SoundManager::exists()) << "registered as soon as it is created";
    SoundManager::instance->Play(soundnames::MenuTheme);
  });
  w.engine.scenes().addScene("Level", [](Engine&) { templates().instantiate(kSoundManagerTemplate); });

  w.engine.scenes().loadScene("Menu");
  w.engine.runFrames(1);
  ASSERT_TRUE(SoundManager::exists());
  SoundManager* first = SoundManager::instance.get();

  // Level brings a second manager, which has to go; Menu finds the first one and creates none.
  for (const char* scene : {"Level", "Menu"}) {
    w.engine.scenes().loadScene(scene);
    w.engine.runFrames(2);
    auto managers = w.engine.findObjectsOfType<SoundManager>();
    ASSERT_EQ(managers.size(), 1u) << "after loading " << scene;
    EXPECT_EQ(managers[0], first);
    EXPECT_EQ(SoundManager::instance.get(), first);
    EXPECT_TRUE(first->sceneObject().persistent());
    EXPECT_TRUE(first->find(soundnames::MenuTheme)->source->isPlaying()) << "the music plays on across " << scene;
  }
  // One source per entry, so the loads added no second set to the surviving object.
  EXPECT_EQ(first->sceneObject().getComponents<AudioSource>().size(), first->sounds.size());
}

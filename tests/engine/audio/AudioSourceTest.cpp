// Audio sources through the audio system and its silent device: volume and
// the listener's volume scale the mixed output, the silent device keeps time
// so sounds end, loops go on, one-shots overlap, and the play record.
#include <gtest/gtest.h>

#include <cstdlib>

#include "AudioTestSupport.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"

using namespace eng;
using namespace audiotest;

TEST(AudioSource, PlayedClipIsHeardScaledBySourceAndListenerVolume) {
  // RMS of 0.25 s of a sine of amplitude 0.5, for a source volume and listener volume.
  auto measure = [](float sourceVolume, float listenerVolume, std::vector<PlayEvent>* plays = nullptr) {
    AudioWorld w;
    AudioListener::setVolume(listenerVolume);
    auto& src = w.source(sineClip(kRate));
    src.setVolume(sourceVolume);
    w.engine.runFrames(1);
    w.audio.clearCaptured();
    src.play();
    w.engine.runFrames(15);
    if (plays) plays->assign(w.audio.playLog().begin(), w.audio.playLog().end());
    return rms(w.audio.captured());
  };
  std::vector<PlayEvent> plays;
  double full = measure(1, 1, &plays);
  EXPECT_NEAR(full, 0.5 / std::sqrt(2.0), 1e-3) << "a sine of amplitude 0.5 in both channels";

  struct Case {
    float source, listener, ratio;
  } cases[] = {{0.5f, 1, 0.5f}, {1, 0.5f, 0.5f}, {0.5f, 0.5f, 0.25f}, {0, 1, 0}, {2, 1, 1}, {1, -1, 0}};
  for (const Case& c : cases)
    EXPECT_NEAR(measure(c.source, c.listener) / full, c.ratio, 1e-4)
        << "source " << c.source << " listener " << c.listener;

  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].clip, "sine");
  EXPECT_EQ(plays[0].object, "speaker");
  EXPECT_FLOAT_EQ(plays[0].volume, 1.0f);
  EXPECT_FLOAT_EQ(plays[0].pitch, 1.0f);
  EXPECT_NEAR(plays[0].time, 1.0 / 60, 1e-6);
  EXPECT_NEAR(plays[0].audioTime, 1.0 / 60, 1e-9);
  EXPECT_FALSE(plays[0].oneShot);
}

TEST(AudioSource, SilentDeviceKeepsTimeSoSoundsEndAfterTheirLengthOverPitch) {
  // Half a second of clip, played at 60 engine frames a second: 30 frames at
  // pitch 1, half as many at pitch 2, and a 24000 Hz clip is resampled to the
  // device rate and lasts just as long.
  struct Case {
    int clipRate;
    float pitch;
    int frames;
  } cases[] = {{kRate, 1, 30}, {kRate, 2, 15}, {kRate, 0.5f, 60}, {24000, 1, 30}, {24000, 2, 15}};
  for (const Case& c : cases) {
    AudioWorld w;
    auto& src = w.source(sineClip(static_cast<std::size_t>(c.clipRate / 2), 0.5f, c.clipRate));
    src.setPitch(c.pitch);
    src.play();
    w.engine.runFrames(c.frames - 1);
    EXPECT_TRUE(src.isPlaying()) << "rate " << c.clipRate << " pitch " << c.pitch;
    w.engine.runFrames(1);
    EXPECT_FALSE(src.isPlaying()) << "rate " << c.clipRate << " pitch " << c.pitch;
    EXPECT_EQ(w.audio.voiceCount(), 0u);
    EXPECT_EQ(w.audio.framesMixed(), kFramesPerEngineFrame * c.frames);
  }

  {
    // At 144 frames a second a frame is not a whole number of samples; the
    // remainders add up, so one second of frames mixes one second of audio.
    Engine e(Engine::Config{1.0f / 144});
    auto& a = AudioSystem::install(e, silentOptions());
    e.runFrames(144);
    EXPECT_NEAR(static_cast<double>(a.framesMixed()), kRate, 1.0);
  }

  AudioWorld w;
  auto& src = w.source(sineClip(kRate / 2));
  src.setLoop(true);
  src.play();
  w.engine.runFrames(100);  // 1.667 s: three times round and then some
  EXPECT_TRUE(src.isPlaying());
  EXPECT_NEAR(src.time(), 100.0 / 60 - 1.5, 1e-4);
  double tail = rms(w.audio.captured(), w.audio.captured().size() - 2 * 800);
  EXPECT_GT(tail, 0.3) << "still sounding";
}

TEST(AudioSource, OneShotsOverlapAndPlayRestarts) {
  AudioWorld w;
  auto clip = sineClip(kRate / 2);
  auto& src = w.source(clip);
  src.playOneShot(clip);
  w.engine.runFrames(10);
  src.playOneShot(clip, 0.5f);
  EXPECT_EQ(w.audio.voiceCount(), 2u) << "the second one-shot does not cut the first";
  w.engine.runFrames(20);  // the first has ended, the second plays on
  EXPECT_EQ(w.audio.voiceCount(), 1u);
  EXPECT_TRUE(src.isPlaying());
  w.engine.runFrames(10);
  EXPECT_FALSE(src.isPlaying());
  ASSERT_EQ(w.audio.playLog().size(), 2u);
  EXPECT_TRUE(w.audio.playLog()[1].oneShot);
  EXPECT_FLOAT_EQ(w.audio.playLog()[1].volume, 0.5f);

  // Two one-shots started together add up to twice the level.
  AudioWorld one, two;
  one.source(clip).playOneShot(clip, 0.25f);
  auto& s2 = two.source(clip);
  s2.playOneShot(clip, 0.25f);
  s2.playOneShot(clip, 0.25f);
  one.engine.runFrames(10);
  two.engine.runFrames(10);
  EXPECT_NEAR(rms(two.audio.captured()) / rms(one.audio.captured()), 2.0, 1e-4);

  // play() restarts the clip rather than adding a voice.
  src.play();
  w.engine.runFrames(6);
  src.play();
  EXPECT_EQ(w.audio.voiceCount(), 1u);
  EXPECT_FLOAT_EQ(src.time(), 0.0f);
}

TEST(AudioSource, PauseStopDisableAndDestroy) {
  AudioWorld w;
  auto& src = w.source(sineClip(kRate));
  src.play();
  w.engine.runFrames(6);
  float at = src.time();
  EXPECT_NEAR(at, 0.1f, 1e-5);
  src.pause();
  w.engine.runFrames(6);
  EXPECT_FALSE(src.isPlaying());
  EXPECT_TRUE(src.isPaused());
  EXPECT_FLOAT_EQ(src.time(), at) << "a paused sound holds its place";
  src.unPause();
  w.engine.runFrames(6);
  EXPECT_TRUE(src.isPlaying());
  EXPECT_NEAR(src.time(), 0.2f, 1e-5);

  // A volume change reaches the playing sound at once.
  w.audio.clearCaptured();
  src.setVolume(0.5f);
  w.engine.runFrames(1);
  EXPECT_NEAR(rms(w.audio.captured()), 0.25 / std::sqrt(2.0), 2e-3);

  src.stop();
  EXPECT_FALSE(src.isPlaying());
  src.play();
  src.sceneObject().setActive(false);
  EXPECT_FALSE(src.isPlaying()) << "deactivating the object stops its sounds";
  src.play();
  EXPECT_FALSE(src.isPlaying()) << "an inactive source does not play";
  src.sceneObject().setActive(true);
  src.play();
  w.engine.destroy(&src.sceneObject());
  w.engine.runFrames(1);
  EXPECT_EQ(w.audio.voiceCount(), 0u) << "a destroyed source's sounds go with it";
}

TEST(AudioSource, PlayOnAwakeStartsWhenTheObjectWakes) {
  AudioWorld w;
  AudioSource* src = nullptr;
  {
    Engine::BuildScope build(w.engine);
    src = &w.source(sineClip(kRate), "ambience");
    src->setLoop(true);
    src->setPlayOnAwake(true);
  }
  EXPECT_TRUE(src->isPlaying());
  src->sceneObject().setActive(false);
  EXPECT_FALSE(src->isPlaying());
  src->sceneObject().setActive(true);
  EXPECT_TRUE(src->isPlaying()) << "plays again when enabled again";
  EXPECT_EQ(w.audio.playCount(), 2u);
}

TEST(AudioSource, WithoutAnAudioSystemNothingPlaysAndNothingBreaks) {
  LogCapture log;
  Engine engine;
  auto& src = engine.createObject("s").addComponent<AudioSource>();
  src.setClip(sineClip(100));
  src.play();
  src.playOneShot(src.clip());
  engine.runFrames(2);
  EXPECT_FALSE(src.isPlaying());
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
}

TEST(AudioSystem, ChoosesTheSilentDeviceWhenAskedOrHeadless) {
  {
    Engine e;
    AudioOptions o;
    o.headless = true;
    auto& a = AudioSystem::install(e, o);
    EXPECT_TRUE(a.silent());
    EXPECT_TRUE(a.recordingPlays());
    EXPECT_EQ(&AudioSystem::install(e), &a) << "one audio system per engine";
  }
  {
    ::setenv("DG_AUDIO", "silent", 1);
    Engine e;
    auto& a = AudioSystem::install(e);
    ::unsetenv("DG_AUDIO");
    EXPECT_TRUE(a.silent()) << a.deviceName();
  }
}

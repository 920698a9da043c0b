// The mixer alone: interpolation, channel routing, the end of a clip, the
// soft clip, and the checks on clip data.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "AudioTestSupport.h"
#include "engine/audio/Mixer.h"

using namespace eng;

namespace {

// Mixes `frames` frames of one voice and returns the left channel.
std::vector<float> left(Voice& v, std::size_t frames) {
  std::vector<float> out(2 * frames, 0.0f);
  mixVoice(v, out.data(), frames);
  std::vector<float> l(frames);
  for (std::size_t i = 0; i < frames; ++i) l[i] = out[2 * i];
  return l;
}

}  // namespace

TEST(Mixer, ResamplesWithLinearInterpolation) {
  // A ramp 1, 2, 3, 4: reading it between frames must give the in-between values;
  // past the last frame it leads to silence, or back to the first frame when looping.
  auto ramp = makeClip("ramp", 1, 48000, {1, 2, 3, 4});
  struct Case {
    double step;
    bool loop;
    std::vector<float> expect;
  } cases[] = {
      {1.0, false, {1, 2, 3, 4, 0, 0}},
      {0.5, false, {1, 1.5f, 2, 2.5f, 3, 3.5f, 4, 2, 0}},
      {0.5, true, {1, 1.5f, 2, 2.5f, 3, 3.5f, 4, 2.5f, 1}},
      {2.0, false, {1, 3, 0}},
      {1.5, true, {1, 2.5f, 4, 1.5f, 3}},
  };
  for (const Case& c : cases) {
    Voice v;
    v.clip = ramp;
    v.step = c.step;
    v.loop = c.loop;
    auto got = left(v, c.expect.size());
    for (std::size_t i = 0; i < c.expect.size(); ++i)
      EXPECT_FLOAT_EQ(got[i], c.expect[i]) << "step " << c.step << " loop " << c.loop << " frame " << i;
    EXPECT_EQ(v.ended, !c.loop) << "step " << c.step;
  }
}

TEST(Mixer, EndsExactlyWhenTheClipIsUsedUpAndAddsGainScaledChannels) {
  // Stereo frames keep their channels; a mono clip feeds both; gain scales both.
  auto stereo = makeClip("st", 2, 48000, {0.25f, -0.5f, 0.25f, -0.5f});
  auto mono = makeClip("mono", 1, 48000, {0.25f, 0.25f});
  for (auto& clip : {stereo, mono}) {
    Voice v;
    v.clip = clip;
    v.gain = 0.5f;
    std::vector<float> out(2 * 3, 1.0f);  // mixing adds to what is there
    mixVoice(v, out.data(), 1);
    EXPECT_FALSE(v.ended);
    mixVoice(v, out.data() + 2, 1);
    EXPECT_TRUE(v.ended) << clip->name() << ": the voice ends with its last frame";
    mixVoice(v, out.data() + 4, 1);
    EXPECT_FLOAT_EQ(out[0], 1.125f);
    EXPECT_FLOAT_EQ(out[1], clip->channels() == 2 ? 0.75f : 1.125f);
    EXPECT_FLOAT_EQ(out[4], 1.0f) << "an ended voice adds nothing";
  }
  Voice empty;
  empty.clip = makeClip("empty", 1, 48000, {});
  std::vector<float> out(2, 0.0f);
  mixVoice(empty, out.data(), 1);
  EXPECT_TRUE(empty.ended);
}

TEST(Mixer, SoftClipKeepsQuietSignalsAndBoundsLoudOnes) {
  for (float x : {0.0f, 0.1f, -0.5f, kSoftClipKnee, -kSoftClipKnee}) EXPECT_EQ(softClip(x), x);
  float prev = softClip(kSoftClipKnee);
  for (float x = kSoftClipKnee + 0.01f; x < 50; x += 0.25f) {
    float y = softClip(x);
    EXPECT_GE(y, prev) << x;
    EXPECT_LE(y, 1.0f) << x;
    EXPECT_EQ(softClip(-x), -y);
    prev = y;
  }
  // Just above the knee the curve continues with slope 1 (no kink).
  EXPECT_NEAR(softClip(kSoftClipKnee + 1e-3f), kSoftClipKnee + 1e-3f, 1e-5f);

  // Twenty loud voices at once stay within [-1, 1].
  auto loud = audiotest::sineClip(4800, 0.9f);
  std::vector<Voice> voices(20);
  std::vector<float> out(2 * 4800, 0.0f);
  for (auto& v : voices) {
    v.clip = loud;
    mixVoice(v, out.data(), 4800);
  }
  finishMix(out.data(), 4800, 1.0f);
  for (float s : out) ASSERT_LE(std::fabs(s), 1.0f);
}

TEST(AudioClip, RefusesBadData) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    int channels, rate;
    std::vector<float> samples;
    const char* words;
  } cases[] = {
      {3, 48000, {0, 0, 0}, "channels"},
      {0, 48000, {}, "channels"},
      {1, 0, {0}, "sample rate"},
      {2, 48000, {0, 0, 0}, "whole number"},
      {1, 48000, {0, nan}, "finite"},
  };
  for (const Case& c : cases) {
    try {
      AudioClip clip("bad", c.channels, c.rate, c.samples);
      ADD_FAILURE() << "accepted: " << c.words;
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.words), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("'bad'"), std::string::npos) << e.what();
    }
  }
  AudioClip ok("ok", 2, 44100, std::vector<float>(44100 * 2));
  EXPECT_EQ(ok.frames(), 44100u);
  EXPECT_FLOAT_EQ(ok.length(), 1.0f);
}

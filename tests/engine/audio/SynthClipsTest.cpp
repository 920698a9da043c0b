// The synthesized clips: all there by name, audible, in range, the same on
// every run, and the looping ones join up at the loop point.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "AudioTestSupport.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/SynthClips.h"

using namespace eng;

// Synthesizes the clips a second time and compares them with those in the library, then measures
// peak, loudness and the ends of each clip. The loops flag picks the rule for the ends: a looping
// clip must join up, any other must start and end near zero.
TEST(SynthClips, EveryClipIsAudibleBoundedAndDeterministic) {
  struct Case {
    const char* name;
    bool loops;
  } cases[] = {{clipnames::click, false},    {clipnames::menuTheme, true}, {clipnames::shot, false},
               {clipnames::footstep, false}, {clipnames::lever, false},    {clipnames::spikes, false},
               {clipnames::coin, false},     {clipnames::ambience, true}};
  auto again = synthesizeClips();
  // again[k] is matched to cases[k] by position, so the table must list the clips in the order
  // synthesizeClips returns them; a new clip needs a row.
  ASSERT_EQ(again.size(), std::size(cases));
  EXPECT_EQ(clipLibrary().names().size(), std::size(cases));
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    const Case& c = cases[k];
    AudioClipPtr clip = clipLibrary().get(c.name);
    ASSERT_TRUE(clip) << c.name;
    EXPECT_EQ(clip->name(), c.name);
    EXPECT_EQ(clip->sampleRate(), kClipRate);
    EXPECT_GT(clip->length(), 0.02f) << c.name;
    EXPECT_LE(clip->length(), 8.0f) << c.name;
    EXPECT_EQ(again[k]->samples(), clip->samples()) << c.name << " differs between two syntheses";

    const auto& s = clip->samples();
    const int ch = clip->channels();
    float peak = 0, largestStep = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
      peak = std::max(peak, std::fabs(s[i]));
      // Samples are interleaved, so the previous one of the same channel lies ch places back: in
      // stereo, s[2] is compared with s[0].
      if (i >= static_cast<std::size_t>(ch)) largestStep = std::max(largestStep, std::fabs(s[i] - s[i - ch]));
    }
    EXPECT_LE(peak, 0.95f) << c.name;
    EXPECT_GT(audiotest::rms(s), 0.01) << c.name << " is (nearly) silent";
    for (int chn = 0; chn < ch; ++chn) {
      float first = clip->sample(0, chn), last = clip->sample(clip->frames() - 1, chn);
      if (c.loops)
        // Round the loop point the signal moves no more than it does anywhere inside.
        EXPECT_LE(std::fabs(first - last), largestStep) << c.name << " clicks at its loop point";
      else
        EXPECT_LT(std::fabs(first) + std::fabs(last), 0.01f) << c.name << " does not start and end at rest";
    }
  }
  // An unknown name yields null, not an exception.
  EXPECT_EQ(clipLibrary().get("no such clip"), nullptr);
}

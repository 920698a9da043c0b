/*
 * Checks the JSON statistics line and how often StatsReporter emits one, feeding it made-up frame
 * times so that no clock is involved.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/StatsReporter.h"

namespace eng {
namespace {

TEST(Stats, JsonLineHasTheFourFields) {
  FrameStats s;
  s.drawCalls = 12;
  s.instances = 480;
  EXPECT_EQ(statsJsonLine(16.6667, s, 530),
            R"({"frameMs": 16.667, "drawCalls": 12, "instances": 480, "objects": 530})");
  // 0.0 / 0.0 is NaN, which JSON cannot express, so the line shows 0.000 instead.
  EXPECT_EQ(statsJsonLine(0.0 / 0.0, s, 0), R"({"frameMs": 0.000, "drawCalls": 12, "instances": 480, "objects": 0})");
}

TEST(Stats, OneLinePerSecondOfFramesAndOneAtTheEnd) {
  std::vector<std::string> lines;
  StatsReporter r([&](const std::string& l) { lines.push_back(l); });
  FrameStats s;
  for (int i = 0; i < 50; ++i) {
    s.drawCalls = i;
    r.frame(i < 25 ? 20.0 : 60.0, s, 7);  // 25 x 20 ms, then 25 x 60 ms
  }
  // The second ends with frame 34: 25 x 20 + 9 x 60 = 1040 ms over 34 frames.
  ASSERT_EQ(lines.size(), 1u);
  // 1040 / 34 = 30.588, and the draw calls are those of the last frame, i = 33.
  EXPECT_EQ(lines[0], R"({"frameMs": 30.588, "drawCalls": 33, "instances": 0, "objects": 7})");
  r.finish();
  r.finish();
  ASSERT_EQ(lines.size(), 2u);
  // The final line averages the whole run: (25 x 20 + 25 x 60) / 50 = 40. The second finish()
  // added nothing.
  EXPECT_EQ(lines[1], R"({"frameMs": 40.000, "drawCalls": 49, "instances": 0, "objects": 7})");
}

}  // namespace
}  // namespace eng

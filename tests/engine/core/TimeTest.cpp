// Time bookkeeping: game time, fixed steps under time scale, the fixed step
// seen from fixed updates, and frame times that make no sense.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "CoreFixture.h"

namespace coretest {
namespace {

// The deltas start at -1, a value no frame gives, so an update that did not run can be told from
// one that saw a delta of 0.
struct StepCounter : eng::Behaviour {
  int fixed = 0, frames = 0;
  float fixedDelta = -1, frameDelta = -1;
  void fixedUpdate() override {
    ++fixed;
    fixedDelta = eng::deltaTime();
  }
  void update() override {
    ++frames;
    frameDelta = eng::deltaTime();
  }
};

// Steps are 8 * 0.25 * timeScale / 0.125, so 32 at scale 2. The game time covers the first frame
// too: 9 * 0.25 * 2 = 4.5.
struct ScaleCase {
  float timeScale;
  int fixedStepsIn8Frames;  // frames of 0.25 s, fixed step 0.125 s
  double gameTime;
};

class TimeScaleTest : public CoreTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(TimeScaleTest, FixedStepsFollowScaledTime) {
  const ScaleCase c = GetParam();
  // Together with frames of 0.25 s and the scales used, this is exact in binary, so no step is
  // gained or lost by rounding.
  engine.time().fixedDelta = 0.125f;
  engine.time().timeScale = c.timeScale;
  auto& s = engine.createObject("S").addComponent<StepCounter>();
  engine.runFrames(1);  // the first frame has no fixed update: start comes after the fixed steps
  // Only the fixed count starts again; frames keeps the first frame, which is why 9 is expected
  // below.
  s.fixed = 0;
  engine.runFrames(8);
  EXPECT_EQ(s.fixed, c.fixedStepsIn8Frames);
  EXPECT_EQ(s.frames, 9);
  EXPECT_DOUBLE_EQ(engine.time().time, c.gameTime);
  EXPECT_DOUBLE_EQ(engine.time().unscaledTime, 9 * 0.25);
  EXPECT_FLOAT_EQ(s.frameDelta, 0.25f * c.timeScale);
  // At scale 0 no fixed update runs and fixedDelta is still -1.
  if (c.fixedStepsIn8Frames > 0) {
    EXPECT_FLOAT_EQ(s.fixedDelta, 0.125f) << "deltaTime in a fixed update is the fixed step";
  }
}

INSTANTIATE_TEST_SUITE_P(Scales, TimeScaleTest,
                         ::testing::Values(ScaleCase{1, 16, 2.25}, ScaleCase{2, 32, 4.5}, ScaleCase{0.5f, 8, 1.125},
                                           ScaleCase{0, 0, 0}));

TEST_F(CoreTest, LongFramesAreCutAndNonsenseFrameTimesStopTime) {
  engine.frame(10.0f);
  EXPECT_FLOAT_EQ(engine.time().frameDelta, engine.time().maximumDelta);
  // Taken after the long frame, so the bad frames below are measured against a clock that has
  // already moved.
  const double t = engine.time().time;
  // Not-a-number compares false with everything, so a plain test for d < 0 would let it through.
  const float bad[] = {-1.0f, std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::infinity()};
  for (float d : bad) {
    engine.frame(d);
    EXPECT_EQ(engine.time().time, t) << d;
    EXPECT_EQ(engine.time().frameDelta, 0.0f) << d;
  }
  const float badScales[] = {-2.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()};
  for (float s : badScales) {
    engine.time().timeScale = s;
    engine.runFrames(1);
    EXPECT_EQ(engine.time().time, t) << s;
  }
  // One long frame, three bad frame times and three bad scales: a frame in which time stands still
  // is counted as well.
  EXPECT_EQ(engine.time().frameCount, 7u);
}

TEST(CurrentEngineTest, TheFrameRunningElseTheNewestAliveInAnyOrderOfEnding) {
  EXPECT_EQ(eng::Engine::currentOrNull(), nullptr);
  auto a = std::make_unique<eng::Engine>();
  auto b = std::make_unique<eng::Engine>();
  EXPECT_EQ(&eng::Engine::current(), b.get());
  eng::Engine* seen = nullptr;
  // Writes down which engine a script gets while update runs; at that moment a is running,
  // although b is newer.
  struct Probe : eng::Behaviour {
    eng::Engine** out;
    explicit Probe(eng::Engine** o) : out(o) {}
    void update() override { *out = &eng::engine(); }
  };
  a->createObject("P").addComponent<Probe>(&seen);
  a->runFrames(1);
  EXPECT_EQ(seen, a.get()) << "scripts see the engine whose frame runs";
  EXPECT_EQ(&eng::Engine::current(), b.get());
  // Ending a must leave b current, so the record of live engines cannot rely on the last created
  // ending first.
  a.reset();  // the older one ends first
  EXPECT_EQ(&eng::Engine::current(), b.get());
  b.reset();
  EXPECT_EQ(eng::Engine::currentOrNull(), nullptr);
  EXPECT_THROW(eng::Engine::current(), std::logic_error);
}

}  // namespace
}  // namespace coretest

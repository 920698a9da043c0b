// Delayed calls by name.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CoreFixture.h"

namespace coretest {
namespace {

using ::testing::ElementsAre;

// Equality covers name and frame together, so a whole expected sequence can be compared in one
// matcher.
struct Call {
  std::string name;
  std::uint64_t frame;
  bool operator==(const Call&) const = default;
};
// GoogleTest finds this function by the argument's namespace and prints a failed value as, for
// example, tick@3.
void PrintTo(const Call& c, std::ostream* os) { *os << c.name << "@" << c.frame; }

class InvokeTest : public CoreTest {
 protected:
  InvokeTest() : r(addRecorder("R")) {
    // name is captured by value because the loop variable changes. The pointer stays valid, as it
    // refers to a string literal.
    for (const char* name : {"a", "b", "c"}) r.registerCall(name, [this, name] { calls.push_back({name, engine.time().frameCount}); });
  }
  Recorder& r;
  std::vector<Call> calls;
};

TEST_F(InvokeTest, RunsAfterItsSecondsOfScaledTimeInDueOrder) {
  r.invoke("a", 1.0f);   // time 1.0 is reached in frame 4
  r.invoke("b", 0.2f);   // frame 1, after c
  r.invoke("c", 0.1f);   // frame 1
  EXPECT_TRUE(r.isInvoking("a"));
  engine.runFrames(5);
  ASSERT_EQ(calls.size(), 3u);
  // Both fall within the first 0.25 s frame. The due time decides (0.1 before 0.2), not the order
  // in which they were scheduled.
  EXPECT_EQ(calls[0].name, "c");
  EXPECT_EQ(calls[1].name, "b");
  EXPECT_EQ(calls[0].frame, 1u);
  EXPECT_EQ(calls[2].name, "a");
  EXPECT_EQ(calls[2].frame, 4u);
  EXPECT_FALSE(r.isInvoking("a"));

  calls.clear();
  engine.time().timeScale = 2;
  r.invoke("a", 1.0f);
  engine.runFrames(3);
  ASSERT_EQ(calls.size(), 1u);
  // Five frames have already run. At double scale a frame adds 0.5 s, so 1.0 s takes two more:
  // frame 7.
  EXPECT_EQ(calls[0].frame, 5u + 2u);

  calls.clear();
  engine.time().timeScale = 0;
  r.invoke("a", 0.5f);
  r.invoke("b", 0);  // zero seconds: the next frame, even when paused
  engine.runFrames(5);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].name, "b");
  // Scaled time stands still, so this call stays pending instead of being dropped.
  EXPECT_TRUE(r.isInvoking("a"));
}

TEST_F(InvokeTest, CancelByNameOrAll) {
  r.invoke("a", 0.5f);
  r.invoke("b", 0.5f);
  r.invoke("c", 0.5f);
  r.cancelInvoke("a");
  EXPECT_FALSE(r.isInvoking("a"));
  EXPECT_TRUE(r.isInvoking("b"));
  engine.runFrames(3);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].name, "b");

  calls.clear();
  r.invoke("a", 0.5f);
  r.invoke("b", 0.5f);
  r.cancelInvoke();
  engine.runFrames(3);
  EXPECT_TRUE(calls.empty());
}

TEST_F(InvokeTest, ACallCancelledByAnotherDueInTheSameFrameDoesNotRun) {
  // At 0.1 s this runs before "b" at 0.2 s, yet both are due in frame 1. The engine therefore may
  // not run a list of due calls gathered beforehand without checking that each is still wanted.
  r.registerCall("first", [this] { r.cancelInvoke("b"); });
  r.invoke("first", 0.1f);
  r.invoke("b", 0.2f);
  engine.runFrames(2);
  EXPECT_TRUE(calls.empty());
}

TEST_F(InvokeTest, ACallCanScheduleItselfAgain) {
  r.registerCall("tick", [this] {
    calls.push_back({"tick", engine.time().frameCount});
    // Scheduled from inside the running call, so the list of pending calls grows while it is being
    // worked through.
    r.invoke("tick", 0.5f);
  });
  r.invoke("tick", 0);
  engine.runFrames(5);
  // Zero delay gives frame 1, then each 0.5 s is two frames: 3 and 5.
  EXPECT_THAT(calls, ElementsAre(Call{"tick", 1}, Call{"tick", 3}, Call{"tick", 5}));
}

TEST_F(InvokeTest, UnregisteredNameIsLoggedAndNothingIsScheduled) {
  r.invoke("missing", 0);
  // The log line names both the call and the object, so the faulty script can be found.
  EXPECT_TRUE(log.contains("'missing'"));
  EXPECT_TRUE(log.contains("'R'"));
  EXPECT_FALSE(r.isInvoking("missing"));
  engine.runFrames(2);
}

TEST_F(InvokeTest, CallsOfADestroyedBehaviourNeverRun) {
  // Due in frame 3, but the object goes at the end of frame 1. Five frames pass the due time well.
  r.invoke("a", 0.75f);
  eng::destroy(&r.sceneObject());
  engine.runFrames(5);
  EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace coretest

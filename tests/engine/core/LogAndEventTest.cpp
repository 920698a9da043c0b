// A log capture reused across runs, and an event whose listeners change the
// list while it is invoked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Log.h"

TEST(LogCapture, LinesAfterAClearAreExactlyTheNewOnes) {
  eng::LogCapture log;
  const std::string longLine(200, 'x');
  for (int round = 0; round < 3; ++round) {
    // More lines than a cleared capture keeps strings for, long and short,
    // so that kept strings of either length take lines of the other.
    std::vector<std::string> expected;
    for (int i = 0; i < 40; ++i) {
      expected.push_back((i + round) % 2 ? longLine + std::to_string(i) : "short " + std::to_string(i));
      eng::logLine(expected.back());
    }
    EXPECT_EQ(log.lines(), expected) << round;
    log.clear();
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FALSE(log.contains("short"));
  }
}

TEST(Event, ListenersChangedDuringAnInvokeTakeEffectFromTheNext) {
  // One listener (invoked without copying the list) and two.
  for (int others : {0, 1}) {
    eng::Event<int> e;
    std::vector<int> calls;
    int added = 0;
    int self = 0;
    self = e.addListener([&](int v) {
      calls.push_back(v);
      if (v == 1) {
        e.removeListener(self);  // removes itself while it runs
        added = e.addListener([&](int w) { calls.push_back(100 + w); });
      }
    });
    for (int i = 0; i < others; ++i) e.addListener([&](int v) { calls.push_back(10 + v); });
    e.invoke(1);
    e.invoke(2);
    std::vector<int> expected = {1};
    if (others) expected.push_back(11);
    if (others) expected.push_back(12);
    expected.push_back(102);
    EXPECT_EQ(calls, expected) << others;
    EXPECT_GT(added, 0);
  }
}

// Engines on separate threads share nothing: each thread has its own current
// engine, global random generator, log capture and object ids, so sessions
// run side by side give what each gives alone.
#include <gtest/gtest.h>

#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace {

// Each frame: a draw from the global generator, a new object, a log line,
// and whether the free functions reach this behaviour's own engine.
class Drawer : public eng::Behaviour {
 public:
  void update() override {
    const float v = eng::random().value();
    eng::SceneObject& o = eng::createObject("Drawn");
    eng::logLine(std::to_string(v) + " " + std::to_string(eng::engine().objectCount()) + " " +
                 std::to_string(&eng::engine() == &sceneObject().engine()) + " " +
                 std::to_string(o.instanceId() > sceneObject().instanceId()));
  }
};

std::vector<std::string> session(std::int32_t seed) {
  eng::LogCapture log;
  eng::Engine engine;
  eng::random().setSeed(seed);
  engine.createObject("Drawer").addComponent<Drawer>();
  engine.runFrames(200);
  return log.lines();
}

TEST(EngineThreads, SessionsOnSeveralThreadsGiveWhatEachGivesAlone) {
  constexpr int kThreads = 4;
  std::vector<std::vector<std::string>> alone;
  for (int t = 0; t < kThreads; ++t) alone.push_back(session(100 + t));

  std::vector<std::vector<std::string>> together(kThreads);
  std::latch start(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      start.arrive_and_wait();
      together[static_cast<std::size_t>(t)] = session(100 + t);
    });
  for (std::thread& th : threads) th.join();

  for (int t = 0; t < kThreads; ++t) {
    SCOPED_TRACE("thread " + std::to_string(t));
    ASSERT_EQ(together[static_cast<std::size_t>(t)].size(), 200u);
    EXPECT_EQ(together[static_cast<std::size_t>(t)], alone[static_cast<std::size_t>(t)]);
    EXPECT_EQ(alone[static_cast<std::size_t>(t)].back().substr(alone[static_cast<std::size_t>(t)].back().size() - 3),
              "1 1");
  }
  EXPECT_NE(alone[0], alone[1]);
}

}  // namespace

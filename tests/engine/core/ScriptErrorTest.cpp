// An error raised by one script's callback is logged and the frame goes on.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {
// Throws from the one callback whose name it was given. For "delayed" no override matches, so only
// the registered call fails.
struct Faulty : eng::Behaviour {
  const char* failIn;
  explicit Faulty(const char* where) : failIn(where) {}
  void fail(const char* here) {
    if (std::string(failIn) == here) throw std::runtime_error(std::string("broken ") + here);
  }
  void start() override { fail("start"); }
  void update() override { fail("update"); }
  void lateUpdate() override { fail("lateUpdate"); }
  void fixedUpdate() override { fail("fixedUpdate"); }
  void onGUI() override { fail("onGUI"); }
  void onDestroy() override { fail("onDestroy"); }
};
// The healthy neighbour. Its counts show whether an error elsewhere cost it a callback.
struct Counter : eng::Behaviour {
  int updates = 0, lates = 0;
  void update() override { ++updates; }
  void lateUpdate() override { ++lates; }
};
}  // namespace

TEST(ScriptErrors, AreLoggedAndOtherScriptsGoOn) {
  for (const char* where : {"start", "update", "lateUpdate", "fixedUpdate", "onGUI", "onDestroy", "delayed"}) {
    // A new engine and log for each case, so neither counts nor messages carry over.
    eng::Engine engine;
    eng::LogCapture log;
    eng::SceneObject& bad = engine.createObject("Bad");
    auto& faulty = bad.addComponent<Faulty>(where);
    faulty.registerCall("delayed", [] { throw std::runtime_error("broken delayed"); });
    // Scheduled in every case, so the delayed error can join the one under test. The message check
    // therefore includes the callback's name.
    faulty.invoke("delayed", 0);
    auto& counter = engine.createObject("Good").addComponent<Counter>();
    engine.runFrames(3);
    // Brings on the onDestroy case; the following frame carries the destruction out.
    engine.destroy(&bad);
    engine.runFrames(1);
    // Three frames and then one more: the counter must have missed none.
    EXPECT_EQ(counter.updates, 4) << where;
    EXPECT_EQ(counter.lates, 4) << where;
    EXPECT_TRUE(log.contains(std::string("'Bad' ended by an error: broken ") + where)) << where;
    EXPECT_EQ(engine.find("Bad"), nullptr) << where;
  }
}

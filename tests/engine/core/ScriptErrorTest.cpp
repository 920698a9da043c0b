// An error raised by one script's callback is logged and the frame goes on.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"

namespace {
struct Faulty : eng::Behaviour {
  const char* failIn;
  explicit Faulty(const char* where) : failIn(where) {}
  void fail(const char* here) {
    if (std::string(failIn) == here) throw std::runtime_error(std::string("broken ") + here);
  }
  void awake() override { fail("awake"); }
  void onEnable() override { fail("onEnable"); }
  void start() override { fail("start"); }
  void update() override { fail("update"); }
  void lateUpdate() override { fail("lateUpdate"); }
  void fixedUpdate() override { fail("fixedUpdate"); }
  void onGUI() override { fail("onGUI"); }
  void onDestroy() override { fail("onDestroy"); }
};
struct Counter : eng::Behaviour {
  int enables = 0, updates = 0, lates = 0;
  void onEnable() override { ++enables; }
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

// Scripts wake when the build scope of a scene load or a template copy ends,
// inside its destructor: an error there must be logged like any other, not
// end the program, and the rest of the batch still wakes.
TEST(ScriptErrors, InWakeCallbacksAtTheEndOfABuildScopeAreLogged) {
  struct Case {
    const char* where;
    const char* scope;
  };
  const Case cases[] = {{"awake", "scene load"},    {"onEnable", "scene load"},     {"awake", "template copy"},
                        {"onEnable", "template copy"}, {"awake", "no scope"},        {"onEnable", "no scope"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.where) + " in " + c.scope);
    eng::Engine engine;
    eng::LogCapture log;
    Counter* counter = nullptr;
    auto build = [&](eng::SceneObject& root) {
      root.addComponent<Faulty>(c.where);
      counter = &engine.createObject("Good", &root.transform()).addComponent<Counter>();
    };
    eng::TemplateLibrary lib;
    lib.add("Bad", [&](eng::SceneObject& root) { build(root); });
    engine.scenes().addScene("Level", [&](eng::Engine& e) { build(e.createObject("Bad")); });
    if (std::string(c.scope) == "scene load") {
      engine.scenes().loadScene("Level");
    } else if (std::string(c.scope) == "template copy") {
      lib.instantiate("Bad");
    } else {
      build(engine.createObject("Bad"));
    }
    engine.runFrames(2);
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->enables, 1);
    EXPECT_GE(counter->updates, 1);
    EXPECT_TRUE(log.contains(std::string("'Bad' ended by an error: broken ") + c.where)) << log.lines().size();
    // The faulty script itself goes on: its later callbacks still run.
    EXPECT_NE(engine.find("Bad"), nullptr);
  }
}

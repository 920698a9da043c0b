// The order of the callbacks within a frame and over the first frames of an
// object, build scopes, and the enable / disable callbacks of activation.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "engine/core/Task.h"

namespace coretest {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using Lines = std::vector<std::string>;

eng::Task ticking(Recorder& r) {
  for (;;) {
    r.note("task");
    co_await eng::nextFrame();
  }
}

TEST_F(CoreTest, FrameOrderOverTheFirstFramesOfAnObject) {
  engine.addSystem<RecordingSystem>(journal);
  engine.scenes().addScene("Next", [&](eng::Engine&) { addRecorder("B"); });
  engine.scenes().sceneLoaded.addListener([&](const eng::SceneInfo& s) { journal.add("sceneLoaded:" + s.name); });

  Recorder& a = addRecorder("A");
  a.registerCall("ping", [&] { a.note("invoke"); });
  a.onStart = [](Recorder& r) {
    r.startTask(ticking(r));
    r.invoke("ping", 0);
  };
  int updates = 0;
  a.onUpdate = [&](Recorder& r) {
    if (++updates == 3) {
      eng::destroy(&r.sceneObject());
      engine.scenes().loadScene("Next");
    }
  };
  EXPECT_THAT(journal.lines, ElementsAre("A:awake", "A:onEnable"));

  const Lines frames[] = {
      // 1: fixed steps come before the pending starts, so A has no fixed
      // update yet; the task started in start runs at once to its first wait.
      {"sys:input", "sys:physics", "A:start", "A:task", "A:update", "A:lateUpdate", "sys:animate",
       "sys:render", "sys:beginGui", "A:onGUI", "sys:endGui", "sys:endOfFrame"},
      // 2: the delayed call runs after the tasks of the same phase.
      {"sys:input", "A:fixedUpdate", "sys:physics", "A:update", "A:task", "A:invoke", "A:lateUpdate",
       "sys:animate", "sys:render", "sys:beginGui", "A:onGUI", "sys:endGui", "sys:endOfFrame"},
      // 3: A destroys itself and asks for a scene: it lives to the end of the
      // frame, then goes; then the new scene is built and announced.
      {"sys:input", "A:fixedUpdate", "sys:physics", "A:update", "A:task", "A:lateUpdate", "sys:animate",
       "sys:render", "sys:beginGui", "A:onGUI", "sys:endGui", "A:onDisable", "A:onDestroy", "B:awake",
       "B:onEnable", "sceneLoaded:Next", "sys:endOfFrame"},
      // 4: the new scene's first frame.
      {"sys:input", "sys:physics", "B:start", "B:update", "B:lateUpdate", "sys:animate", "sys:render",
       "sys:beginGui", "B:onGUI", "sys:endGui", "sys:endOfFrame"},
  };
  for (std::size_t f = 0; f < std::size(frames); ++f) {
    journal.clear();
    engine.runFrames(1);
    EXPECT_THAT(journal.lines, ElementsAreArray(frames[f])) << "frame " << f + 1;
  }
}

TEST_F(CoreTest, ObjectCreatedDuringUpdateStartsBeforeItsFirstUpdateNextFrame) {
  Recorder& a = addRecorder("A");
  a.onUpdate = [&](Recorder&) {
    if (engine.time().frameCount == 1) addRecorder("C");
  };
  engine.runFrames(1);
  journal.clear();
  engine.runFrames(1);
  // Pending starts are one phase before all updates.
  EXPECT_THAT(journal.lines, ElementsAre("A:fixedUpdate", "C:start", "A:update", "C:update", "A:lateUpdate",
                                         "C:lateUpdate", "A:onGUI", "C:onGUI"));
  journal.clear();
  engine.runFrames(1);
  EXPECT_EQ(journal.count("C:fixedUpdate"), 1);
  EXPECT_EQ(journal.count("C:start"), 0);
}

TEST_F(CoreTest, CreatedInsideBuildScopeWakesWhenTheOutermostScopeEnds) {
  struct Field : eng::Behaviour {
    int value = 0, seenInAwake = -1;
    void awake() override { seenInAwake = value; }
  };
  Field* f = nullptr;
  {
    eng::Engine::BuildScope outer(engine);
    addRecorder("P");
    {
      eng::Engine::BuildScope inner(engine);
      f = &engine.createObject("F").addComponent<Field>();
      addRecorder("Q");
    }
    EXPECT_TRUE(journal.lines.empty()) << "the inner scope must not wake anything";
    f->value = 7;  // a builder sets fields before the scripts wake
  }
  EXPECT_EQ(f->seenInAwake, 7);
  EXPECT_THAT(journal.lines, ElementsAre("P:awake", "P:onEnable", "Q:awake", "Q:onEnable"));
}

TEST_F(CoreTest, AwakeThatBuildsObjectsFinishesBeforeItsOwnOnEnable) {
  // A script that instantiates in its awake while a scene is being built: the
  // new objects wake inside that awake, and the rest of the scene afterwards.
  {
    eng::Engine::BuildScope scene(engine);
    Recorder& p = addRecorder("P");
    p.onAwake = [&](Recorder&) {
      eng::Engine::BuildScope instantiate(engine);
      addRecorder("Q");
    };
    addRecorder("R");
  }
  EXPECT_THAT(journal.lines,
              ElementsAre("P:awake", "Q:awake", "Q:onEnable", "P:onEnable", "R:awake", "R:onEnable"));
}

TEST_F(CoreTest, AwakeWaitsForActivationAndOnEnableForTheEnabledFlag) {
  eng::SceneObject& parent = engine.createObject("Parent");
  parent.setActive(false);
  Recorder& child = addRecorder("C", &parent.transform());
  eng::SceneObject& off = engine.createObject("Off");
  off.setActive(false);
  Recorder& d = off.addComponent<Recorder>(journal, "D");
  d.setEnabled(false);
  engine.runFrames(2);
  EXPECT_TRUE(journal.lines.empty());

  parent.setActive(true);
  off.setActive(true);  // awake even though disabled; no onEnable
  EXPECT_THAT(journal.lines, ElementsAre("C:awake", "C:onEnable", "D:awake"));
  journal.clear();
  engine.runFrames(1);
  EXPECT_THAT(journal.lines, ElementsAre("C:start", "C:update", "C:lateUpdate", "C:onGUI"));

  journal.clear();
  d.setEnabled(true);
  EXPECT_THAT(journal.lines, ElementsAre("D:onEnable"));
  engine.runFrames(1);
  EXPECT_EQ(journal.count("D:start"), 1);
  EXPECT_TRUE(child.isActiveAndEnabled());
}

TEST_F(CoreTest, SetActiveAndSetEnabledCallDisableAndEnableOnce) {
  eng::SceneObject& parent = engine.createObject("Parent");
  Recorder& p = parent.addComponent<Recorder>(journal, "P");
  Recorder& c = addRecorder("C", &parent.transform());
  engine.runFrames(1);

  struct Step {
    std::function<void()> act;
    Lines expected;
  };
  const Step steps[] = {
      {[&] { parent.setActive(false); }, {"P:onDisable", "C:onDisable"}},
      {[&] { parent.setActive(false); }, {}},
      {[&] { c.setEnabled(false); }, {}},  // already inactive: nothing to call
      {[&] { parent.setActive(true); }, {"P:onEnable"}},
      {[&] { c.setEnabled(true); }, {"C:onEnable"}},
      {[&] { p.setEnabled(false); }, {"P:onDisable"}},
      {[&] { p.setEnabled(false); }, {}},
      {[&] { c.sceneObject().setActive(false); }, {"C:onDisable"}},
      {[&] { c.sceneObject().setActive(true); }, {"C:onEnable"}},
  };
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    journal.clear();
    steps[i].act();
    EXPECT_THAT(journal.lines, ElementsAreArray(steps[i].expected)) << "step " << i;
  }
  journal.clear();
  engine.runFrames(1);  // P is disabled: no callbacks; no second start or awake
  EXPECT_THAT(journal.lines, ElementsAre("C:fixedUpdate", "C:update", "C:lateUpdate", "C:onGUI"));
}

}  // namespace
}  // namespace coretest

// Stepped tasks: the first run, the waits, waiting for another task, and the
// ways a task ends (destroy, deactivate, stopTask, an exception).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "CoreFixture.h"
#include "engine/core/Task.h"

namespace coretest {
namespace {

using ::testing::ElementsAre;

// Notes "step i" before each of its `waits` next-frame waits and "done" at the end.
eng::Task steps(Recorder& r, int waits) {
  // Each turn writes before it waits, so the count of waits is also the count of frames needed
  // after the start: steps(r, 2) writes "step 0" when started, "step 1" in the next frame and
  // "done" in the one after.
  for (int i = 0; i < waits; ++i) {
    r.note("step " + std::to_string(i));
    co_await eng::nextFrame();
  }
  r.note("done");
}

eng::Task afterSeconds(Recorder& r, float s) {
  r.note("wait");
  co_await eng::waitSeconds(s);
  r.note("resumed");
}

// The frame counts at which every line was written.
struct FrameOf {
  eng::Engine& engine;
  Journal& journal;
  std::map<std::string, std::uint64_t> at;
  // Runs one frame at a time, because the count belonging to a line is only known while the lines
  // of a single frame are the new ones.
  void run(int frames) {
    for (int i = 0; i < frames; ++i) {
      std::size_t before = journal.lines.size();
      engine.runFrames(1);
      // try_emplace keeps the first count when a line comes again, so a line written in every
      // frame, such as "R:update", stays at the frame where it was first seen.
      for (std::size_t k = before; k < journal.lines.size(); ++k) at.try_emplace(journal.lines[k], engine.time().frameCount);
    }
  }
};

TEST_F(CoreTest, TaskRunsToItsFirstWaitAtOnceThenOneStepPerFrame) {
  Recorder& r = addRecorder("R");
  // Takes the component through its first frame, and the clear below drops what that wrote, so
  // that the exact lists hold only the task's lines and those of an ordinary frame.
  engine.runFrames(1);
  journal.clear();
  eng::TaskHandle h = r.startTask(steps(r, 2));
  // No frame has run since the start, so this line was written inside startTask itself.
  EXPECT_THAT(journal.lines, ElementsAre("R:step 0"));
  EXPECT_TRUE(engine.taskRunning(h));
  journal.clear();
  engine.runFrames(1);
  // The place of "R:step 1" matters as much as its presence: waiting tasks go on after update and
  // before lateUpdate.
  EXPECT_THAT(journal.lines, ElementsAre("R:fixedUpdate", "R:update", "R:step 1", "R:lateUpdate", "R:onGUI"));
  engine.runFrames(1);
  EXPECT_TRUE(journal.has("R:done"));
  EXPECT_FALSE(engine.taskRunning(h));
}

// The expected count is seconds / (frameTime * timeScale), but at least 1: one second at 0.25 s
// frames and scale 2 gives 1 / 0.5 = 2 frames.
struct SecondsCase {
  float frameTime, timeScale, seconds;
  int framesToResume;  // -1: never
};

class TaskSecondsTest : public ::testing::TestWithParam<SecondsCase> {};

TEST_P(TaskSecondsTest, SecondsAreScaledGameTime) {
  const SecondsCase c = GetParam();
  eng::LogCapture log;
  Journal journal;
  eng::Engine engine(eng::Engine::Config{c.frameTime});
  engine.time().timeScale = c.timeScale;
  Recorder& r = engine.createObject("R").addComponent<Recorder>(journal, "R");
  engine.runFrames(3);  // start from a time other than 0
  r.startTask(afterSeconds(r, c.seconds));
  const std::uint64_t started = engine.time().frameCount;
  int resumedAfter = -1;
  // The limit ends the loop for a wait that does not finish; resumedAfter then keeps its -1, which
  // is the mark for "never" in the case. The longest finite wait takes 60 frames, well below 200.
  for (int i = 1; i <= 200 && resumedAfter < 0; ++i) {
    engine.runFrames(1);
    if (journal.has("R:resumed")) resumedAfter = static_cast<int>(engine.time().frameCount - started);
  }
  EXPECT_EQ(resumedAfter, c.framesToResume);
}

// A wait of 0 seconds still costs one frame, even at scale 0, where a wait of 1 second does not
// end. A step of 1/60 has no exact float value, so those two cases also check that rounding does
// not add or drop a frame.
INSTANTIATE_TEST_SUITE_P(Waits, TaskSecondsTest,
                         ::testing::Values(SecondsCase{0.25f, 1, 1, 4}, SecondsCase{0.25f, 2, 1, 2},
                                           SecondsCase{0.25f, 0.5f, 1, 8}, SecondsCase{0.25f, 0, 1, -1},
                                           SecondsCase{0.25f, 1, 0, 1}, SecondsCase{0.25f, 0, 0, 1},
                                           SecondsCase{1.0f / 60, 1, 1, 60}, SecondsCase{1.0f / 60, 1, 0.5f, 30}));

// These waits count frames and not game time, so three waits are over after three frames although
// the clock stands still.
TEST_F(CoreTest, NextFrameWaitsResumeAtTimeScaleZero) {
  engine.time().timeScale = 0;
  Recorder& r = addRecorder("R");
  eng::TaskHandle h = r.startTask(steps(r, 3));
  engine.runFrames(3);
  EXPECT_TRUE(journal.has("R:done"));
  EXPECT_FALSE(engine.taskRunning(h));
}

eng::Task waiter(Recorder& r, eng::TaskHandle other) {
  r.note("waiting");
  co_await eng::waitFor(other);
  r.note("other ended");
}

TEST_F(CoreTest, WaitForResumesInTheFrameTheOtherTaskEnds) {
  Recorder& r = addRecorder("R");
  // The waiter is started first, so it is looked at before the task it waits for.
  eng::TaskHandle late{};
  // The handle is passed by pointer because the other task does not exist yet; the first nextFrame
  // puts off reading it until it has been assigned. The lambda takes parameters instead of
  // captures, since parameters are copied into the coroutine's frame while captures would end with
  // the temporary closure.
  eng::TaskHandle w = r.startTask([](Recorder& r, eng::TaskHandle* other) -> eng::Task {
    co_await eng::nextFrame();
    co_await eng::waitFor(*other);
    r.note("other ended");
  }(r, &late));
  late = r.startTask(steps(r, 2));
  FrameOf f{engine, journal, {}};
  f.run(4);
  // Has to stop the test here: operator[] below adds a 0 for a missing line, and two missing lines
  // would compare as equal.
  ASSERT_TRUE(f.at.count("R:other ended"));
  EXPECT_EQ(f.at["R:other ended"], f.at["R:done"]);
  EXPECT_FALSE(engine.taskRunning(w));

  // Waiting for a task that has already ended goes on at once.
  journal.clear();
  r.startTask(waiter(r, late));
  EXPECT_THAT(journal.lines, ElementsAre("R:waiting", "R:other ended"));
}

TEST_F(CoreTest, DestroyStopsTasksAtTheEndOfTheFrame) {
  Recorder& r = addRecorder("R");
  eng::TaskHandle h = r.startTask(steps(r, 5));
  // update comes before the tasks in a frame, so the destroy has been asked for by the time "step
  // 1" is due.
  r.onUpdate = [](Recorder& self) { eng::destroy(&self.sceneObject()); };
  engine.runFrames(1);
  EXPECT_TRUE(journal.has("R:step 1")) << "the task still runs in the frame of the destroy";
  EXPECT_FALSE(engine.taskRunning(h));
  engine.runFrames(3);
  EXPECT_FALSE(journal.has("R:step 2"));
}

TEST_F(CoreTest, DeactivatingStopsTasksAtOnceAndReactivatingDoesNotResumeThem) {
  eng::SceneObject& parent = engine.createObject("Parent");
  Recorder& r = addRecorder("R", &parent.transform());
  eng::TaskHandle h = r.startTask(steps(r, 5));
  // Switches off the parent and not the object itself, so the stop has to reach down through the
  // tree, and without a frame in between.
  parent.setActive(false);
  EXPECT_FALSE(engine.taskRunning(h));
  parent.setActive(true);
  engine.runFrames(3);
  EXPECT_FALSE(journal.has("R:step 1"));

  // A task cannot be started on an inactive object.
  parent.setActive(false);
  journal.clear();
  EXPECT_FALSE(r.startTask(steps(r, 1)));
  // The coroutine is created before startTask can refuse it, so its body must not begin by itself;
  // otherwise "step 0" would be here.
  EXPECT_TRUE(journal.lines.empty());
  EXPECT_TRUE(log.contains("inactive"));
}

TEST_F(CoreTest, StopTaskByHandleAlsoFromInsideTheTask) {
  Recorder& r = addRecorder("R");
  eng::TaskHandle a = r.startTask(steps(r, 5));
  engine.runFrames(1);
  // By now "step 0" and "step 1" are written, which makes "step 2" the line to look for at the
  // end.
  r.stopTask(a);
  EXPECT_FALSE(engine.taskRunning(a));
  r.stopTask(a);                 // a second stop is harmless
  r.stopTask(eng::TaskHandle{});  // so is "no task"

  eng::TaskHandle self{};
  // The task finds its own handle through the pointer, which is filled in only when startTask
  // returns; hence the wait before the stop.
  self = r.startTask([](Recorder& r, eng::TaskHandle* me) -> eng::Task {
    co_await eng::nextFrame();
    r.stopTask(*me);
    r.note("after stop");  // runs on to the next wait
    co_await eng::nextFrame();
    r.note("never");
  }(r, &self));
  engine.runFrames(3);
  EXPECT_TRUE(journal.has("R:after stop"));
  EXPECT_FALSE(journal.has("R:never"));
  EXPECT_FALSE(engine.taskRunning(self));
  EXPECT_FALSE(journal.has("R:step 2"));
}

TEST_F(CoreTest, ExceptionEndsTheTaskWithALogLine) {
  Recorder& r = addRecorder("Thrower");
  // This one throws when a frame resumes it, the next one while startTask is still running it, so
  // both ways into a task are covered.
  eng::TaskHandle late = r.startTask([](Recorder& r) -> eng::Task {
    co_await eng::nextFrame();
    r.note("before throw");
    throw std::runtime_error("boom");
  }(r));
  eng::TaskHandle early = r.startTask([]() -> eng::Task {
    throw std::runtime_error("at once");
    // Not reached, but it makes the lambda a coroutine; without it the exception would leave a
    // plain function call before startTask was entered.
    co_return;
  }());
  EXPECT_FALSE(engine.taskRunning(early));
  EXPECT_TRUE(log.contains("at once"));
  eng::TaskHandle other = r.startTask(steps(r, 3));
  engine.runFrames(4);
  EXPECT_TRUE(journal.has("Thrower:before throw"));
  EXPECT_FALSE(engine.taskRunning(late));
  EXPECT_TRUE(log.contains("Thrower"));
  EXPECT_TRUE(log.contains("boom"));
  EXPECT_TRUE(journal.has("Thrower:done")) << "other tasks go on";
  EXPECT_FALSE(engine.taskRunning(other));
}

}  // namespace
}  // namespace coretest

// Scene loads: replacement at the end of the frame, persistent objects, the
// scene-loaded notification, background loads and refused names.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CoreFixture.h"

namespace coretest {
namespace {

using ::testing::ElementsAre;

// Registers two scenes whose builders run only when the scene is loaded, and a listener that
// writes each load to the journal. The order of registration fixes the build index: "One" is 0 and
// "Two" is 1.
class SceneTest : public CoreTest {
 protected:
  SceneTest() {
    engine.scenes().addScene("One", [this](eng::Engine& e) {
      addRecorder("stays");
      e.dontDestroyOnLoad(addRecorder("keeper").sceneObject());
      // Only "keeper" is marked persistent. "child" is attached to it through a look-up that
      // already works while the scene is being built.
      addRecorder("child", &e.find("keeper")->transform());
    });
    engine.scenes().addScene("Two", [this](eng::Engine&) { addRecorder("two"); });
    engine.scenes().sceneLoaded.addListener([this](const eng::SceneInfo& s) {
      // Looked up at the moment of the notification, so the journal line itself records whether
      // the new objects existed by then.
      eng::SceneObject* two = engine.find("two");
      journal.add("loaded " + s.name + " " + std::to_string(s.buildIndex) + (two ? " two exists" : ""));
    });
  }
};

TEST_F(SceneTest, LoadReplacesTheSceneAtTheEndOfTheFrameAndKeepsPersistentObjects) {
  ASSERT_TRUE(engine.scenes().loadScene("One"));
  // The first frame ends with the scene being built; the second runs the start of its scripts.
  engine.runFrames(2);
  EXPECT_EQ(engine.scenes().activeScene().name, "One");
  eng::Ref<eng::SceneObject> stays = engine.find("stays");
  eng::Ref<eng::SceneObject> keeper = engine.find("keeper");
  ASSERT_TRUE(stays && keeper);

  bool sawOldInFrame = false;
  engine.find("stays")->getComponent<Recorder>()->onUpdate = [&](Recorder&) {
    // Loads "Two" by its index. The look-up after the accepted request shows that the old scene is
    // still in place.
    if (engine.scenes().loadScene(1)) sawOldInFrame = engine.find("stays") != nullptr;
  };
  journal.clear();
  engine.runFrames(1);
  EXPECT_TRUE(sawOldInFrame);
  EXPECT_FALSE(stays);
  EXPECT_TRUE(keeper);
  EXPECT_NE(engine.find("child"), nullptr) << "children of a persistent object stay";
  EXPECT_EQ(engine.scenes().activeScene().name, "Two");
  EXPECT_EQ(engine.scenes().activeScene().buildIndex, 1);
  // The notification comes after the new objects woke and before their start.
  std::vector<std::string> two;
  // rfind with position 0 matches only at the beginning of a line. Lines of the old scene and of
  // "keeper" are left out.
  for (auto& l : journal.lines)
    if (l.rfind("two:", 0) == 0 || l.rfind("loaded", 0) == 0) two.push_back(l);
  EXPECT_THAT(two, ElementsAre("two:awake", "two:onEnable", "loaded Two 1 two exists"));
  EXPECT_TRUE(journal.has("stays:onDestroy"));
  EXPECT_FALSE(journal.has("keeper:onDestroy"));

  journal.clear();
  engine.runFrames(1);
  // start waits for the frame after the load, while awake and onEnable ran during it.
  EXPECT_TRUE(journal.has("two:start"));
  EXPECT_TRUE(journal.has("keeper:update")) << "persistent behaviours keep running";
  // "keeper" had its start in scene "One", and changing the scene must not repeat it.
  EXPECT_FALSE(journal.has("keeper:start"));
}

TEST_F(SceneTest, BackgroundLoadHeldAtNinetyPercentUntilActivationIsAllowed) {
  engine.scenes().loadScene("One");
  engine.runFrames(1);
  auto op = engine.scenes().loadSceneAsync("Two");
  // A refused load gives a null handle, so this is checked before the handle is used.
  ASSERT_TRUE(op);
  // Set before any frame runs, so the load cannot switch scenes on its own.
  op->allowSceneActivation = false;
  // Lies below any progress value, so the first comparison passes. After that progress may stand
  // still but not fall.
  float last = -1;
  for (int i = 0; i < 10; ++i) {
    engine.runFrames(1);
    EXPECT_GE(op->progress(), last);
    last = op->progress();
  }
  // After ten frames the load is still waiting at 0.9, and the old scene stays active and
  // complete.
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(engine.scenes().activeScene().name, "One");
  EXPECT_NE(engine.find("stays"), nullptr);

  op->allowSceneActivation = true;
  // One frame is enough once the flag is set: the switch happens at its end and the handle reports
  // done.
  engine.runFrames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(engine.scenes().activeScene().name, "Two");
  EXPECT_EQ(engine.find("stays"), nullptr);
  EXPECT_NE(engine.find("two"), nullptr);
}

TEST_F(SceneTest, UnknownScenesAreRefusedWithALogLine) {
  engine.scenes().loadScene("One");
  engine.runFrames(1);
  EXPECT_FALSE(engine.scenes().loadScene("Nowhere"));
  EXPECT_TRUE(log.contains("'Nowhere'"));
  EXPECT_EQ(engine.scenes().loadSceneAsync("Elsewhere"), nullptr);
  EXPECT_TRUE(log.contains("'Elsewhere'"));
  // Two scenes are registered, so 7 is beyond the last index and -1 before the first.
  EXPECT_FALSE(engine.scenes().loadScene(7));
  EXPECT_FALSE(engine.scenes().loadScene(-1));
  EXPECT_TRUE(log.contains("7"));
  // A load takes effect at the end of a frame, so only after running some can it be seen that none
  // of the refused ones was queued.
  engine.runFrames(2);
  EXPECT_EQ(engine.scenes().activeScene().name, "One");
  EXPECT_EQ(engine.scenes().buildIndexOf("Two"), 1);
  EXPECT_EQ(engine.scenes().buildIndexOf("Nowhere"), -1);
}

TEST_F(SceneTest, DestroyRequestsFromTheUnloadedSceneAreHarmless) {
  engine.scenes().loadScene("One");
  engine.runFrames(1);
  // While the scene unloads, one object asks for another one of the same
  // scene to be destroyed; both are gone with the scene.
  Recorder* stays = engine.find("stays")->getComponent<Recorder>();
  // Made directly and not by the builder, but while "One" is active, so it is unloaded together
  // with that scene.
  eng::SceneObject* other = &engine.createObject("other");
  // Holds a plain pointer and calls destroy on an object that is itself going away in the same
  // unload.
  stays->onDestroyed = [other](Recorder&) { eng::destroy(other); };
  engine.scenes().loadScene("Two");
  // The switch takes place in the first frame; the other two would bring up a request left over
  // from the old scene.
  engine.runFrames(3);
  EXPECT_EQ(engine.find("other"), nullptr);
  EXPECT_NE(engine.find("two"), nullptr);
}

}  // namespace
}  // namespace coretest

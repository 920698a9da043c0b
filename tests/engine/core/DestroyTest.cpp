// Deferred destruction of objects and components, with and without a delay.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CoreFixture.h"

namespace coretest {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Each case builds objects in the fixture's engine, asks for destruction either from outside or
// from a callback, and steps frames to see when it takes effect. Requests wait for the end of a
// frame, while destroyImmediate acts at once. Since a plain reference dangles once its object is
// gone, the outcome is read through Ref handles, lookups by name, object counts and the shared
// journal. Components without callbacks stand beside recording ones, so trees with nothing to
// notify are covered as well.
struct Plain : eng::Component {};

TEST_F(CoreTest, DestroyTakesEffectAtTheEndOfTheFrame) {
  Recorder& r = addRecorder("X");
  eng::Ref<eng::SceneObject> obj = r.sceneObject();
  eng::Ref<Recorder> comp = r;
  const std::size_t before = engine.objectCount();
  bool seenInFrame = false;
  // Samples the state right after the request, from inside update, because nothing of it can be
  // observed once runFrames returns. Lookup and both handles must still work, with
  // destroyRequested as the only sign of what is coming.
  r.onUpdate = [&](Recorder& self) {
    eng::destroy(&self.sceneObject());
    seenInFrame = engine.find("X") == obj.get() && obj && comp && obj->destroyRequested();
  };
  engine.runFrames(1);
  EXPECT_TRUE(seenInFrame);
  EXPECT_TRUE(journal.has("X:lateUpdate")) << "the object lives to the end of the frame";
  EXPECT_FALSE(obj);
  EXPECT_FALSE(comp);
  EXPECT_EQ(engine.find("X"), nullptr);
  EXPECT_EQ(engine.objectCount(), before - 1);
  EXPECT_EQ(journal.count("X:onDestroy"), 1);
  // A further frame shows that the request was used up: the onDestroy count stays at 1.
  engine.runFrames(1);
  EXPECT_EQ(journal.count("X:onDestroy"), 1);

  // The casts give null a type, so that the object form and the component form are both called
  // with it.
  eng::destroy(static_cast<eng::SceneObject*>(nullptr));  // harmless
  eng::destroy(static_cast<eng::Component*>(nullptr));
}

TEST_F(CoreTest, DestroyWithADelayGoesAtTheEndOfTheFrameItFallsDue) {
  Recorder& r = addRecorder("X");
  eng::Ref<eng::SceneObject> obj = r.sceneObject();
  eng::destroy(&r.sceneObject(), 1.0f);  // time reaches 1.0 in frame 4
  // Time stands at 0.25, 0.5 and 0.75 after these frames, all short of the delay.
  for (int f = 1; f <= 3; ++f) {
    engine.runFrames(1);
    EXPECT_TRUE(obj) << "frame " << f;
  }
  engine.runFrames(1);
  EXPECT_FALSE(obj);
}

TEST_F(CoreTest, DestroyOneComponentAfterADelay) {
  Recorder& r = addRecorder("X");
  eng::SceneObject& o = r.sceneObject();
  Plain& keep = o.addComponent<Plain>();
  eng::Ref<Recorder> comp = r;
  // Due when time equals the delay, not one frame later: 0.25 after the first frame is too early,
  // 0.5 after the second is enough.
  eng::destroy(&r, 0.5f);
  engine.runFrames(1);
  EXPECT_TRUE(comp);
  EXPECT_EQ(o.getComponent<Recorder>(), &r);
  engine.runFrames(1);
  EXPECT_FALSE(comp);
  EXPECT_EQ(o.getComponent<Recorder>(), nullptr);
  EXPECT_EQ(o.getComponent<Plain>(), &keep);
  EXPECT_EQ(engine.find("X"), &o);
  EXPECT_EQ(journal.count("X:onDestroy"), 1);
  // Plain writes nothing to the journal, so any line after this could come only from the destroyed
  // recorder.
  journal.clear();
  engine.runFrames(1);
  EXPECT_TRUE(journal.lines.empty()) << "a destroyed behaviour gets no more callbacks";
}

TEST_F(CoreTest, ChildrenGoWithTheirParent) {
  eng::SceneObject& keepParent = engine.createObject("Keep");
  // Builds the chain Keep > P > C > G, with O outside it as the control that must go on updating.
  Recorder& p = addRecorder("P", &keepParent.transform());
  Recorder& c = addRecorder("C", &p.transform());
  Recorder& g = addRecorder("G", &c.transform());
  Recorder& other = addRecorder("O");
  eng::Ref<Recorder> refs[] = {p, c, g};
  engine.runFrames(1);
  journal.clear();
  eng::destroy(&p.sceneObject());
  engine.runFrames(1);
  for (auto& ref : refs) EXPECT_FALSE(ref);
  EXPECT_EQ(keepParent.transform().childCount(), 0);
  // Every object of the tree is disabled first, then destroyed, parent first.
  std::vector<std::string> ends;
  // The frame also logs updates of the tree and of O, so only the ending callbacks are kept for
  // the order check.
  for (auto& l : journal.lines)
    if (l.find(":onDisable") != std::string::npos || l.find(":onDestroy") != std::string::npos) ends.push_back(l);
  EXPECT_THAT(ends, ElementsAre("P:onDisable", "C:onDisable", "G:onDisable", "P:onDestroy", "C:onDestroy", "G:onDestroy"));
  EXPECT_TRUE(journal.has("O:update"));
  EXPECT_EQ(engine.find("O"), &other.sceneObject());
}

// A tree without behaviours goes whole too: every object and component
// reads as gone, the surviving parent keeps its other children in order.
TEST_F(CoreTest, ATreeWithoutBehavioursGoesWhole) {
  eng::SceneObject& keep = engine.createObject("Keep");
  engine.createObject("Before", &keep.transform());
  eng::SceneObject& p = engine.createObject("P", &keep.transform());
  eng::SceneObject& c = engine.createObject("C", &p.transform());
  eng::SceneObject& g = engine.createObject("G", &c.transform());
  engine.createObject("C2", &p.transform());
  engine.createObject("After", &keep.transform());
  eng::Ref<eng::SceneObject> objects[] = {p, c, g};
  // One component at the root of the tree and one at its deepest object, so a teardown that
  // stopped part way down would show.
  eng::Ref<eng::Component> parts[] = {p.addComponent<Plain>(), g.addComponent<Plain>()};
  const std::size_t before = engine.objectCount();
  eng::destroy(&p);
  engine.runFrames(1);
  for (auto& r : objects) EXPECT_FALSE(r);
  for (auto& r : parts) EXPECT_FALSE(r);
  // Seven objects existed; P, C, G and C2 go, and Keep, Before and After remain.
  EXPECT_EQ(engine.objectCount(), before - 4);
  ASSERT_EQ(keep.transform().childCount(), 2);
  EXPECT_EQ(keep.transform().child(0)->sceneObject().name(), "Before");
  EXPECT_EQ(keep.transform().child(1)->sceneObject().name(), "After");
  EXPECT_EQ(engine.find("G"), nullptr);
}

// Children destroyed in one frame, in any order, leave the rest of the
// parent's list in order; what a callback reads in between is the list
// without the children gone before it.
TEST_F(CoreTest, ChildrenDestroyedTogetherLeaveTheRestInOrder) {
  eng::SceneObject& parent = engine.createObject("Parent");
  auto names = [&parent] {
    std::vector<std::string> out;
    for (eng::Transform* c : parent.transform().children()) out.push_back(c->sceneObject().name());
    return out;
  };
  for (const char* n : {"A", "B"}) engine.createObject(n, &parent.transform());
  Recorder& c = addRecorder("C", &parent.transform());
  eng::SceneObject& d = engine.createObject("D", &parent.transform());
  eng::Ref<eng::Component> plain = d.addComponent<Plain>();
  for (const char* n : {"E", "F"}) engine.createObject(n, &parent.transform());
  engine.runFrames(1);
  std::vector<std::string> seen;
  int index = -1;
  // Runs in the middle of the destruction pass, so it catches the parent's list while some of the
  // children are gone and others are still waiting.
  c.onDestroyed = [&](Recorder& self) {
    seen = names();
    index = self.transform().siblingIndex();
  };
  // Requests are carried out in this order. When C's onDestroy runs, D and B have left the list,
  // while C itself and F are still in it: A, C, E, F, with C at index 1.
  for (const char* n : {"D", "B", "C", "F"}) eng::destroy(engine.find(n));
  engine.runFrames(1);
  EXPECT_THAT(seen, ElementsAre("A", "C", "E", "F"));
  EXPECT_EQ(index, 1);
  EXPECT_FALSE(plain) << "a component of a plain object reads as gone";
  EXPECT_THAT(names(), ElementsAre("A", "E"));
  EXPECT_EQ(parent.transform().child(1)->sceneObject().name(), "E");
  // Adding after the removals checks that the new child lands at the end, with no gap left by
  // those that went.
  engine.createObject("G", &parent.transform());
  EXPECT_THAT(names(), ElementsAre("A", "E", "G"));
  EXPECT_EQ(engine.objectCount(), 4u);
}

// A child destroyed earlier in the frame cannot be put back under a parent
// from a later callback: its entry would outlive it in the parent's list.
TEST_F(CoreTest, ADestroyedChildCannotBeGivenAParentAgain) {
  eng::SceneObject& parent = engine.createObject("Parent");
  engine.createObject("A", &parent.transform());
  eng::SceneObject& b = engine.createObject("B", &parent.transform());
  Recorder& c = addRecorder("C", &parent.transform());
  engine.runFrames(1);
  // B was requested first, so it is already destroyed when this runs. The call goes through a
  // plain reference, which means the object's memory must stay readable until the pass is over.
  c.onDestroyed = [&](Recorder&) { b.transform().setParent(&parent.transform(), false); };
  eng::destroy(&b);
  eng::destroy(&c.sceneObject());
  engine.runFrames(1);
  ASSERT_EQ(parent.transform().childCount(), 1);
  EXPECT_EQ(parent.transform().child(0)->sceneObject().name(), "A");
  EXPECT_THAT(log.lines(), Contains(HasSubstr("The destroyed object 'B' cannot be given a parent")));
}

TEST_F(CoreTest, DestructionRequestedInOnDestroyIsDoneInTheSameFrame) {
  Recorder& a = addRecorder("A");
  Recorder& b = addRecorder("B");
  eng::Ref<Recorder> rb = b;
  // The request arrives while the pass is already running, and B must still go within the same
  // runFrames(1).
  a.onDestroyed = [&](Recorder&) { eng::destroy(&b.sceneObject()); };
  eng::destroy(&a.sceneObject());
  engine.runFrames(1);
  EXPECT_FALSE(rb);
}

TEST_F(CoreTest, ObjectsThatOnDestroyAttachOrMovesOutGoWithTheTree) {
  Recorder& p = addRecorder("P");
  Recorder& c = addRecorder("C", &p.transform());
  eng::SceneObject& survivor = engine.createObject("S");
  eng::Ref<eng::SceneObject> late;
  // The parent's onDestroy comes before the child's, so C is still alive here. The callback adds
  // two objects to the dying tree and moves C out to a surviving parent; all three must go
  // regardless.
  p.onDestroyed = [&](Recorder& self) {
    late = engine.createObject("Late", &self.transform());
    engine.createObject("Later", &late->transform());
    c.transform().setParent(&survivor.transform());
  };
  eng::Ref<Recorder> rc = c;
  eng::destroy(&p.sceneObject());
  engine.runFrames(1);
  EXPECT_FALSE(late);
  EXPECT_FALSE(rc) << "an object already dying stays dying when moved";
  EXPECT_EQ(survivor.transform().childCount(), 0);
  EXPECT_EQ(engine.find("Later"), nullptr);
  EXPECT_EQ(engine.objectCount(), 1u);
  // C was removed from the survivor's list after being moved there, so this checks that the list
  // still takes children properly.
  engine.createObject("Again", &survivor.transform());
  EXPECT_EQ(survivor.transform().childCount(), 1);
}

// An onDestroy that destroys, at once, an object its own tree is already
// taking (its child, or itself) leaves it to that destruction: every object
// gets one onDestroy and is counted out once.
TEST_F(CoreTest, DestroyingATreeAgainFromItsOnDestroyDoesNothingMore) {
  Recorder& p = addRecorder("P");
  Recorder& c = addRecorder("C", &p.transform());
  addRecorder("O");
  p.onDestroyed = [&](Recorder& self) {
    // C has not had its own onDestroy yet, and P is in the middle of its own. Acting on either
    // call would run a callback twice or lower the object count twice, and the count below must be
    // exactly 1, for O.
    engine.destroyImmediate(&c.sceneObject());
    engine.destroyImmediate(&self.sceneObject());
  };
  engine.runFrames(1);
  eng::destroy(&p.sceneObject());
  engine.runFrames(1);
  EXPECT_EQ(journal.count("P:onDestroy"), 1);
  EXPECT_EQ(journal.count("C:onDestroy"), 1);
  EXPECT_EQ(engine.objectCount(), 1u);
  EXPECT_EQ(engine.find("C"), nullptr);
}

TEST_F(CoreTest, NeverAwokenBehaviourGetsNoOnDestroy) {
  eng::SceneObject& o = engine.createObject("Off");
  // Deactivated before the recorder is added, so awake never runs and there is nothing for
  // onDestroy to pair with.
  o.setActive(false);
  o.addComponent<Recorder>(journal, "Off");
  eng::destroy(&o);
  engine.runFrames(1);
  EXPECT_TRUE(journal.lines.empty());
}

TEST_F(CoreTest, StaleDestroyRequestsAreHarmless) {
  // A request for an object that is then destroyed at once.
  Recorder& a = addRecorder("A");
  Recorder& b = addRecorder("B");
  eng::destroy(&a.sceneObject());
  // Leaves a component request waiting beside the object request, so both kinds go stale when
  // their targets are destroyed directly below.
  eng::destroy(&b, 0);
  engine.destroyImmediate(&a.sceneObject());
  engine.destroyImmediate(&b.sceneObject());
  EXPECT_EQ(engine.find("A"), nullptr);
  engine.runFrames(2);
  EXPECT_EQ(engine.objectCount(), 0u);
}

TEST_F(CoreTest, DestroyImmediateInsideUpdateDoesNotSkipOtherUpdates) {
  Recorder& a = addRecorder("A");
  addRecorder("B");
  Recorder& c = addRecorder("C");
  addRecorder("D");
  engine.runFrames(1);
  journal.clear();
  // A was created before C, so removing it during C's turn could shift the later entries down by
  // one and make the loop step over D.
  c.onUpdate = [&](Recorder&) {
    // The journal check limits this to one call, since the reference to A dangles afterwards.
    if (!journal.has("A:onDestroy")) engine.destroyImmediate(&a.sceneObject());
  };
  engine.runFrames(1);
  EXPECT_EQ(journal.count("A:onDestroy"), 1);
  EXPECT_TRUE(journal.has("D:update"));
  EXPECT_TRUE(journal.has("B:lateUpdate"));
}

}  // namespace
}  // namespace coretest

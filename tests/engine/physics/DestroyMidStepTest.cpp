// Callbacks may destroy, remove and deactivate what they touch: nothing
// dangles, destroyed colliders drop out, deactivated ones exit.
#include "PhysicsFixture.h"

namespace {
using namespace phystest;
using eng::Vec3;

class MidStep : public PhysicsTest {
 protected:
  // A trigger at the origin with two balls resting inside it, one step in.
  void SetUp() override {
    trigger = &box("Trigger", {0, 0, 0}, {4, 4, 4}, true);
    triggerLog = &listen(*trigger);
    a = &ball("A", {-1, 0, 0}, 0.5f, false);
    b = &ball("B", {1, 0, 0}, 0.5f, false);
    aLog = &listen(a->sceneObject());
    listen(b->sceneObject());
  }
  eng::SceneObject* trigger = nullptr;
  ContactLog* triggerLog = nullptr;
  ContactLog* aLog = nullptr;
  eng::Rigidbody* a = nullptr;
  eng::Rigidbody* b = nullptr;
};

TEST_F(MidStep, DestroyingTheOtherSideInItsEnter) {
  triggerLog->onEnter = [&](ContactLog&, eng::Collider& other) { eng::destroy(&other.sceneObject()); };
  engine.runFrames(5);
  EXPECT_EQ(engine.find("A"), nullptr);
  EXPECT_EQ(engine.find("B"), nullptr);
  // Each ball heard its enter; nothing after its object went.
  EXPECT_EQ(linesOf("A"), std::vector<std::string>{"enter:Trigger"});
  EXPECT_EQ(linesOf("Trigger"), (std::vector<std::string>{"enter:A", "enter:B"}));
  EXPECT_EQ(world->bodyCount(), 0u);
}

TEST_F(MidStep, DestroyingAtOnceFromACallback) {
  // A destroys the trigger at once from its first stay; B's calls of the
  // same step no longer reach a destroyed trigger.
  aLog->onStay = [&](ContactLog&, eng::Collider& other) { engine.destroyImmediate(&other.sceneObject()); };
  engine.runFrames(5);
  EXPECT_EQ(engine.find("Trigger"), nullptr);
  EXPECT_EQ(linesOf("A"), (std::vector<std::string>{"enter:Trigger", "stay:Trigger"}));
  EXPECT_EQ(linesOf("B"), (std::vector<std::string>{"enter:Trigger"}));
  EXPECT_EQ(world->colliderCount(), 2u);
}

TEST_F(MidStep, RemovingAColliderOrABodyMidStep) {
  aLog->onStay = [&](ContactLog&, eng::Collider&) {
    eng::destroy(a->sceneObject().getComponent<eng::Collider>());
    eng::destroy(b);  // B's body goes; its sphere stays as a static collider
  };
  engine.runFrames(2);
  engine.runFrames(3);
  EXPECT_EQ(a->sceneObject().getComponent<eng::Collider>(), nullptr);
  EXPECT_EQ(engine.find("B")->getComponent<eng::Rigidbody>(), nullptr);
  EXPECT_EQ(world->bodyCount(), 1u);
  // B's static sphere no longer meets the static trigger.
  EXPECT_EQ(linesOf("B").back(), "exit:Trigger");
  eng::RaycastHit hit;
  ASSERT_TRUE(world->raycast({1, 5, 0}, {0, -1, 0}, 10, &hit));
  EXPECT_EQ(hit.sceneObject().name(), "B");
  EXPECT_FALSE(world->raycast({-1, 5, 0}, {0, -1, 0}, 10, &hit));
}

TEST_F(MidStep, DeactivatingEndsTheOverlapAndReactivatingStartsIt) {
  engine.runFrames(3);
  a->sceneObject().setActive(false);
  engine.runFrames(2);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "Trigger:exit:A"), 1);
  a->sceneObject().setActive(true);
  engine.runFrames(2);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "Trigger:enter:A"), 2);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "A:enter:Trigger"), 2);
}

}  // namespace

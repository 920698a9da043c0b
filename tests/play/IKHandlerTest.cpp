// The aim and look IK: the shoulder target's lag, the look point, and the
// goals of the IK pass seen on a small skeleton.
#include "PlayFixture.h"
#include "engine/math/Quat.h"
#include "play/CharacterIKHandler.h"

namespace {
using eng::Quat;
using eng::Vec3;
using playtest::near;
using playtest::PlayFixture;
using playtest::sameRotation;

class IKHandlerTest : public PlayFixture {
 protected:
  playtest::Skeleton body = playtest::buildSkeleton(engine);
  eng::SceneObject& shoulderTarget = engine.createObject("RightShoulderTarget");
  eng::SceneObject& reference = engine.createObject("LookReference", &body.root->transform());
  CharacterIKHandler* ik = nullptr;

  // The marker objects, as a scene would hang them: hand and elbow targets
  // below the shoulder target, which follows the shoulder bone.
  eng::SceneObject& marker(const char* name, Vec3 local) {
    eng::SceneObject& m = engine.createObject(name, &shoulderTarget.transform());
    m.transform().setLocalPosition(local);
    return m;
  }

  void attach(bool withMarkers = true) {
    reference.transform().setLocalPosition({0, 1.5f, 0});
    shoulderTarget.transform().setPosition(body.rightShoulder->transform().position());
    eng::Engine::BuildScope scope(engine);
    ik = &body.root->addComponent<CharacterIKHandler>();
    ik->rightShoulderBone = body.rightShoulder;
    ik->rightShoulderTarget = &shoulderTarget;
    ik->fpsController = &reference;
    if (!withMarkers) return;
    ik->rightHandTarget = &marker("RightHandTarget", {0.05f, -0.15f, 0.3f});
    ik->leftHandTarget = &marker("LeftHandTarget", {-0.2f, -0.15f, 0.4f});
    ik->rightElbowTarget = &marker("RightElbowTarget", {0.35f, 0.25f, 0.1f});
    ik->leftElbowTarget = &marker("LeftElbowTarget", {-0.55f, 0.25f, 0.1f});
    ik->rightHandTarget->transform().setLocalEulerAngles({0, 0, 90});
    ik->leftHandTarget->transform().setLocalEulerAngles({10, 0, -90});
  }
};

TEST_F(IKHandlerTest, TheShoulderTargetClosesTenTimesTheFrameTimeOfTheGapAndNeverOvershoots) {
  attach();
  struct Case {
    float frame;
    float closed;  // share of the gap closed in that frame
  } cases[] = {{0.02f, 0.2f}, {0.05f, 0.5f}, {0.1f, 1.0f}, {0.25f, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    const Vec3 bone = body.rightShoulder->transform().position();
    shoulderTarget.transform().setPosition(bone + Vec3{0, 0, 1});
    engine.frame(c.frame);
    EXPECT_NEAR(shoulderTarget.transform().position().z - bone.z, 1 - c.closed, 1e-5f);
  }
}

TEST_F(IKHandlerTest, TheLookPointLiesElevenUnitsAlongTheReferencesForward) {
  attach();
  run();
  EXPECT_TRUE(near(ik->lookPosition, {0, 1.5f, 11}));
  body.root->transform().setPosition({2, 0, 3});
  body.root->transform().setEulerAngles({0, 90, 0});
  run();
  EXPECT_TRUE(near(ik->lookPosition, {13, 1.5f, 3}));
}

// In the IK pass the hands land on their targets with the targets'
// rotation, each elbow bends toward its hint, the head looks at the look
// point and the shoulder target faces it.
TEST_F(IKHandlerTest, TheIKPassPinsHandsAndElbowsAndLooksAtTheLookPoint) {
  attach();
  reference.transform().setLocalEulerAngles({0, 30, 0});
  run(3);
  for (auto [hand, target] : {std::pair{body.rightHand, ik->rightHandTarget.get()},
                               std::pair{body.leftHand, ik->leftHandTarget.get()}}) {
    SCOPED_TRACE(hand->name());
    EXPECT_LT(eng::distance(hand->transform().position(), target->transform().position()), 1e-3f);
    EXPECT_TRUE(sameRotation(hand->transform().rotation(), target->transform().rotation(), 0.1f));
  }
  // Each elbow lies off the line from its shoulder joint to the hand, on its hint's side.
  for (auto [elbow, hint] : {std::pair{body.rightLowerArm, ik->rightElbowTarget.get()},
                             std::pair{body.leftLowerArm, ik->leftElbowTarget.get()}}) {
    SCOPED_TRACE(elbow->name());
    const Vec3 joint = elbow->transform().parent()->position();
    const Vec3 axis = (elbow->transform().child(0)->position() - joint).normalized();
    auto off = [&](Vec3 p) { return (p - joint) - axis * eng::dot(p - joint, axis); };
    EXPECT_GT(eng::dot(off(elbow->transform().position()), off(hint->transform().position())), 0);
  }
  const Vec3 head = body.head->transform().position();
  EXPECT_GT(eng::dot(body.head->transform().forward(), (ik->lookPosition - head).normalized()), 0.999f);
  const Vec3 st = shoulderTarget.transform().position();
  EXPECT_GT(eng::dot(shoulderTarget.transform().forward(), (ik->lookPosition - st).normalized()), 0.9999f);
}

TEST_F(IKHandlerTest, WithIKOffThePoseIsTheAnimationsAlone) {
  attach();
  ik->IKEnabled = false;
  const Vec3 hand = body.rightHand->transform().position();
  const Quat head = body.head->transform().rotation();
  const Quat target = shoulderTarget.transform().rotation();
  reference.transform().setLocalEulerAngles({0, 30, 0});
  run(3);
  EXPECT_TRUE(near(body.rightHand->transform().position(), hand));
  EXPECT_TRUE(sameRotation(body.head->transform().rotation(), head));
  EXPECT_TRUE(sameRotation(shoulderTarget.transform().rotation(), target));
  // Switched back on, the next pass bends the pose again.
  ik->IKEnabled = true;
  run();
  EXPECT_LT(eng::distance(body.rightHand->transform().position(), ik->rightHandTarget->transform().position()), 1e-3f);
}

// Markers left unset skip their own goals only: the look-at still runs.
TEST_F(IKHandlerTest, UnsetMarkersSkipOnlyTheirGoals) {
  attach(false);
  reference.transform().setLocalEulerAngles({0, 30, 0});
  run(3);
  // The arm keeps its animated bend (the look-at turns the chest it hangs on).
  EXPECT_TRUE(sameRotation(body.rightLowerArm->transform().localRotation(), Quat::identity()));
  EXPECT_TRUE(sameRotation(body.rightLowerArm->transform().parent()->localRotation(), Quat::identity()));
  const Vec3 head = body.head->transform().position();
  EXPECT_GT(eng::dot(body.head->transform().forward(), (ik->lookPosition - head).normalized()), 0.999f);
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

}  // namespace

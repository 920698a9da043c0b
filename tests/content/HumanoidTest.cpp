// The greybox characters: every one builds whole, the soldiers hold their
// guns with both hands as the aim turns, the clips move the body at their
// paces, and the controllers' triggers reach their states.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/HumanoidCast.h"
#include "content/HumanoidClips.h"
#include "play/GunGrip.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"

namespace content {
namespace {

// Builds characters from their descriptions in a bare engine, drives their animators through
// floats and triggers, runs frames and then reads bones, positions and state names. Inputs are set
// first and frames run after, because poses, grip and root motion are only worked out as frames
// pass. Each test has an engine of its own, and the locomotion test makes a new one for each pace
// so that the distance covered starts from zero. Frame counts stand for time at sixty frames a
// second.
constexpr float kFrame = 1.0f / 60.0f;

struct Cast {
  std::string name;
  HumanoidDescription description;
  HumanoidKind kind;
};

// Puts soldiers, robot and previews into one list, each with its kind, since buildHumanoid needs
// the kind as well as the description.
std::vector<Cast> everyone() {
  std::vector<Cast> all;
  for (const HumanoidDescription& d : soldierDescriptions()) all.push_back({d.name, d, HumanoidKind::Soldier});
  all.push_back({"robot", robotDescription(), HumanoidKind::Robot});
  for (const PreviewCharacter& p : previewCharacters()) all.push_back({p.name, p.description, HumanoidKind::Preview});
  return all;
}

TEST(Humanoid, EveryCharacterBuildsWithAllItsBonesAndTracks) {
  const std::vector<std::string> names = {"gunner", "engineer", "flammer", "infantry",
                                          "medic",  "officer",  "scout",   "sniper"};
  // The sizes must agree before the loop indexes the descriptions by the positions of the names.
  ASSERT_EQ(soldierDescriptions().size(), names.size());
  for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(soldierDescriptions()[i].name, names[i]);

  eng::Engine engine;
  // The capture opens before the first character is built, so faults logged during building are
  // kept along with those from the frames run later.
  eng::LogCapture log;
  for (const Cast& c : everyone()) {
    SCOPED_TRACE(c.name);
    eng::SceneObject& root = engine.createObject(c.name);
    eng::Animator& a = buildHumanoid(root, c.description, c.kind);
    for (std::size_t b = 0; b < eng::kHumanBoneCount; ++b)
      EXPECT_NE(a.boneTransform(static_cast<eng::HumanBone>(b)), nullptr) << eng::humanBoneName(static_cast<eng::HumanBone>(b));
    // This works both ways: a gun without a grip fails, and so does a grip without a gun.
    EXPECT_EQ(root.getComponent<GunGrip>() != nullptr, isGun(c.description.weapon));
  }
  engine.runFrames(3);
  // No track, bone, mask or controller fault anywhere.
  for (const std::string& line : log.lines()) ADD_FAILURE() << line;

  registerCharacterTemplates();
  for (const char* t : {"Soldier_sniper", "Robot", "Preview_Sword_Shield", "Preview_Weaponless"})
    EXPECT_NE(eng::templates().instantiate(t), nullptr) << t;
}

TEST(Humanoid, SoldierHandsStayOnTheGunAsTheAimTurns) {
  eng::Engine engine;
  eng::SceneObject& root = engine.createObject("Soldier");
  ASSERT_TRUE(buildSoldier(root, "infantry"));
  auto* grip = root.getComponent<GunGrip>();
  ASSERT_NE(grip, nullptr);
  auto& a = *root.getComponent<eng::Animator>();
  eng::Transform* rightHand = a.boneTransform(eng::HumanBone::RightHand);
  eng::Transform* leftHand = a.boneTransform(eng::HumanBone::LeftHand);
  eng::Transform* barrel = root.transform().find("Barrel");
  ASSERT_NE(barrel, nullptr);
  // Standing, aiming down a little, aiming up, and walking while aiming aside.
  struct Case {
    const char* name;
    float pitch, yaw, forward;
  } cases[] = {{"standing", 0, 0, 0}, {"down", 25, 0, 0}, {"up", -30, 0, 0}, {"walking, aside", 0, 20, 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    grip->aimPitch = c.pitch;
    grip->aimYaw = c.yaw;
    a.setFloat("Forward", c.forward);
    // The soldier is not rebuilt between cases, so each aim starts from the pose the last one
    // left; twenty frames give arms and gun a third of a second to settle.
    engine.runFrames(20);
    EXPECT_LT(eng::distance(rightHand->position(), grip->rightHandTarget->transform().position()), 1e-3f);
    EXPECT_LT(eng::distance(leftHand->position(), grip->leftHandTarget->transform().position()), 1e-3f);
    // The gun points where the aim says.
    const eng::Vec3 aimDir = root.transform().rotation() * eng::Quat::euler(c.pitch, c.yaw, 0) * eng::Vec3::forward();
    // Both directions have length one, so the dot product is the cosine of the angle between them,
    // and 0.999 allows about 2.6 degrees.
    EXPECT_GT(eng::dot(barrel->forward(), aimDir), 0.999f);
  }
}

// Root motion of the soldier's locomotion: the paces of the clips, in the
// direction the character faces.
TEST(Humanoid, LocomotionMovesTheBodyAtTheClipsPaces) {
  struct Case {
    const char* name;
    float forward;
    float speed;
  } cases[] = {{"idle", 0, 0}, {"walk", 0.5f, humanoid::kWalkSpeed}, {"run", 1, humanoid::kRunSpeed}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Engine engine;
    eng::SceneObject& root = engine.createObject("Soldier");
    buildSoldier(root, "scout");
    // The turn tells the body's own forward from the world's: motion applied without the rotation
    // would run along z and fail both checks below.
    root.transform().setEulerAngles({0, 90, 0});  // facing +x
    auto& a = *root.getComponent<eng::Animator>();
    a.applyRootMotion = true;
    a.setFloat("Forward", c.forward);
    // Sixty frames make one second, so the distance covered in units equals the speed in units a
    // second.
    engine.runFrames(60);
    const eng::Vec3 p = root.transform().position();
    EXPECT_NEAR(p.x, c.speed, 0.02f);
    EXPECT_NEAR(p.z, 0, 0.02f);
  }
}

TEST(Humanoid, PreviewTriggersPlayTheirStatesAndOneShotsReturnToIdle) {
  eng::Engine engine;
  eng::SceneObject& root = engine.createObject("Sword");
  // The character is picked by position, so reordering the previews would hand this test another
  // one, and it has to know all the triggers below.
  auto& a = buildHumanoid(root, previewCharacters()[3].description, HumanoidKind::Preview);
  struct Case {
    const char* trigger;
    // True for a state that plays once and falls back to Idle; false for one that is still current
    // when the case ends.
    bool returns;
  } cases[] = {{"Run", false},       {"Atack_0", true},     {"Atack_1", true},      {"Atack_2", true},
               {"Threaten", true},   {"GetDamage", true},   {"GetDamage_1", true},  {"LookInStumik", true},
               {"Walk", false},      {"Die", false},        {"Idle", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trigger);
    a.setTrigger(c.trigger);
    engine.runFrames(1);
    // A frame after the trigger the animator may still be blending, and then the state asked for
    // is the next one, not yet the current one.
    EXPECT_EQ(a.isInTransition() ? a.nextState().name : a.currentState().name, c.trigger);
    EXPECT_FALSE(a.getBool(c.trigger));  // consumed
    // About 150 frames, long enough for a one-shot to finish and blend back. The cases share one
    // animator, so the last trigger also shows that Idle can be reached from Die here.
    engine.runFrames(static_cast<int>(2.5f / kFrame));
    EXPECT_EQ(a.currentState().name, c.returns ? "Idle" : c.trigger);
  }
}

TEST(Humanoid, RobotDiesForGood) {
  eng::Engine engine;
  eng::SceneObject& root = engine.createObject("Robot");
  auto& a = buildHumanoid(root, robotDescription(), HumanoidKind::Robot);
  a.setTrigger("Attack");
  // Twenty frames are enough to enter Attack but not to finish it; the sixty after them bring back
  // Locomotion without another trigger.
  engine.runFrames(20);
  EXPECT_EQ(a.currentState().name, "Attack");
  engine.runFrames(60);
  EXPECT_EQ(a.currentState().name, "Locomotion");
  a.setTrigger("Die");
  engine.runFrames(30);
  // Both triggers come half a second into dying, and the two seconds that follow would show either
  // of them pulling the robot out of Die.
  a.setTrigger("Attack");
  a.setTrigger("GetDamage");
  engine.runFrames(120);
  EXPECT_EQ(a.currentState().name, "Die");
  // Lying on the ground: the head is low.
  EXPECT_LT(a.boneTransform(eng::HumanBone::Head)->position().y, 0.5f);
}

}  // namespace
}  // namespace content

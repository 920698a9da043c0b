// The lever, the ceiling spikes and the kill zone on trigger volumes, with
// the player and an enemy moved by hand.
#include "PropsFixture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "play/LeverLogic.h"
#include "play/SpikesCeiling.h"
#include "play/SpikesDeath.h"
#include "play/UseButton.h"

namespace {
using eng::Key;
using eng::Vec3;
using playtest::Props;

// Builds the whole scene in the constructor, so each test starts before the first frame and can
// still move the player out of reach. The pointers are plain observers of objects created through
// the engine.
class Lever : public Props {
 protected:
  // A lever at the origin whose trigger volume reaches 5 units each way.
  Lever() {
    eng::SceneObject& o = object("Lever");
    triggerBox(o, {10, 4, 10});
    sound(o, "lever");
    prompt = &object("Prompt", {0, 2, 0}).addComponent<eng::MeshRenderer>(
        eng::primitiveMesh(eng::PrimitiveType::Sphere), eng::Material::shared({1, 1, 0, 1}));
    // Hidden from the start, so a prompt that a test finds enabled was switched on by the lever's
    // script.
    prompt->setEnabled(false);
    leverAnim = &triggerAnimator("Lever arm", {"ActivateLever"});
    statueAnim = &triggerAnimator("Statue", {"ActivateStatue"});
    // Just inside the reach: 2.9 brings the prompt, while 3.0 no longer does.
    me = &player({2.9f, 0, 0});
    lever = &o.addComponent<LeverLogic>();
    lever->LeverAnimator = leverAnim;
    lever->StatueAnimatorToEnable = statueAnim;
    lever->PopUp = &prompt->sceneObject();
  }
  // Press and release need a frame each, because the lever acts on the release and not on the
  // press.
  void tapE() {
    input.pressKey(Key::E);
    run();
    input.releaseKey(Key::E);
    run();
  }
  bool pulled() const { return leverAnim->getBool("ActivateLever") && statueAnim->getBool("ActivateStatue"); }

  eng::MeshRenderer* prompt = nullptr;
  eng::Animator* leverAnim = nullptr;
  eng::Animator* statueAnim = nullptr;
  eng::SceneObject* me = nullptr;
  LeverLogic* lever = nullptr;
};

TEST_F(Lever, PulledOnceByReleasingEWithinReach) {
  run(3);
  EXPECT_TRUE(prompt->enabled());
  EXPECT_TRUE(lever->canActivate);
  // Held down: nothing until the release.
  input.pressKey(Key::E);
  run(5);
  EXPECT_FALSE(pulled());
  input.releaseKey(Key::E);
  run();
  EXPECT_TRUE(pulled());
  EXPECT_TRUE(lever->finish);
  EXPECT_EQ(plays("lever"), 1);
  // The triggers stay set once fired, so they are cleared here; otherwise pulled() would still
  // report the first pull after the extra taps.
  leverAnim->resetTrigger("ActivateLever");
  statueAnim->resetTrigger("ActivateStatue");
  // Spent: the prompt never comes back and E does nothing.
  for (int i = 0; i < 3; ++i) tapE();
  EXPECT_FALSE(prompt->enabled());
  EXPECT_FALSE(pulled());
  EXPECT_EQ(plays("lever"), 1);
}

TEST_F(Lever, ThreeUnitsAwayIsOutOfReach) {
  // Still inside the trigger volume, which reaches 5 units, so it is the lever's own distance
  // limit that keeps the prompt hidden, not a missing trigger contact.
  me->transform().setPosition({3.0f, 0, 0});
  run(3);
  EXPECT_FALSE(prompt->enabled());
  tapE();
  EXPECT_FALSE(pulled());
  EXPECT_EQ(plays("lever"), 0);
  // Stepping closer brings the prompt; stepping back takes it away.
  me->transform().setPosition({0, 0, 2.9f});
  run(2);
  EXPECT_TRUE(prompt->enabled());
  // At 4 units the player is out of reach but has not left the volume, so the prompt has to go
  // without an exit.
  me->transform().setPosition({-4, 0, 0});
  run(2);
  EXPECT_FALSE(prompt->enabled());
}

TEST_F(Lever, AnEnemyLeavingHidesThePromptForOneStep) {
  eng::SceneObject& robot = walker("Robot", "Enemy1", {-1, 0, 0});
  run(3);
  ASSERT_TRUE(prompt->enabled());
  robot.transform().setPosition({-20, 0, 0});
  run();  // the robot's exit comes after the player's stay in this step
  EXPECT_FALSE(prompt->enabled());
  EXPECT_FALSE(lever->canActivate);
  // The player has not moved; its next stay is enough to bring the prompt back.
  run();
  EXPECT_TRUE(prompt->enabled());
}

// On a touch screen the use button stands in for E: it is there only while
// the lever can be pulled, and a tap on it pulls the lever.
TEST_F(Lever, TheUseButtonPullsTheLeverLikeE) {
  auto& use = object("HUD").addComponent<UseButton>();
  me->transform().setPosition({4, 0, 0});
  run(3);
  // Taken once and used for both taps, so the same spot is shown to do nothing out of reach and to
  // pull the lever within it.
  const eng::Rect r = use.rectOn(input.screenSize());
  EXPECT_FALSE(use.anyReady());
  clickGui(r.center());
  EXPECT_FALSE(pulled());
  me->transform().setPosition({2, 0, 0});
  run(2);
  EXPECT_TRUE(use.anyReady());
  clickGui(r.center());
  run();
  EXPECT_TRUE(pulled());
  EXPECT_FALSE(use.anyReady());
}

// The two traps share one scene but lie apart along z: the ceiling volume spans 9 to 11, the pit
// 28 to 32. The player's start at 0 and the respawn point at 20 touch neither, so a respawn sets
// off nothing further.
class Spikes : public Props {
 protected:
  Spikes() {
    eng::SceneObject& trap = object("Ceiling trap", {0, 0, 10});
    triggerBox(trap, {2, 3, 2});
    sound(trap, "spikes");
    spikesAnim = &triggerAnimator("Spikes", {"Enable"});
    ceiling = &trap.addComponent<SpikesCeiling>();
    ceiling->SpikesCeilingAnimator = spikesAnim;

    eng::SceneObject& pit = object("Pit", {0, -2, 30});
    triggerBox(pit, {4, 2, 4});
    fadeRed = &triggerAnimator("Red fade", {"Fade"});
    respawn = &object("Respawn point", {1, 0.5f, 20});
    death = &pit.addComponent<SpikesDeath>();
    death->FadeRed = fadeRed;
    death->Spawn = &respawn->transform();

    me = &player({0, 0, 0});
  }
  eng::Animator* spikesAnim = nullptr;
  SpikesCeiling* ceiling = nullptr;
  eng::Animator* fadeRed = nullptr;
  eng::SceneObject* respawn = nullptr;
  SpikesDeath* death = nullptr;
  eng::SceneObject* me = nullptr;
};

TEST_F(Spikes, TheCeilingFiresOnceAndItsScriptGoesTenSecondsLater) {
  // Stands under the spikes throughout, so the first check shows that an enemy does not set them
  // off.
  walker("Robot", "Enemy1", {0, 0, 10});
  run(3);
  EXPECT_FALSE(spikesAnim->getBool("Enable"));
  for (int pass = 0; pass < 2; ++pass) {
    me->transform().setPosition({0, 0, 10});
    run(3);
    me->transform().setPosition({0, 0, 0});
    run(3);
  }
  EXPECT_TRUE(spikesAnim->getBool("Enable"));
  // The trigger would look the same after one firing or two; the count of plays tells them apart.
  EXPECT_EQ(plays("spikes"), 1);
  EXPECT_FALSE(ceiling->On);
  // Fetched while the script exists: after its removal ceiling must not be used, but the object
  // lives on.
  eng::SceneObject& trap = ceiling->sceneObject();
  // The two passes took 12 frames, 0.24 s, so this ends about 9.74 s after the first entry, and
  // the next second carries it past 10.
  runSeconds(9.5);
  EXPECT_NE(trap.getComponent<SpikesCeiling>(), nullptr);
  runSeconds(1);
  EXPECT_EQ(trap.getComponent<SpikesCeiling>(), nullptr);
  EXPECT_TRUE(trap.alive());
  EXPECT_NE(trap.getComponent<eng::AudioSource>(), nullptr);
}

TEST_F(Spikes, TheKillZoneFadesRedAndPutsThePlayerBackEveryTime) {
  // A turned player shows that the respawn changes the position and keeps the rotation.
  me->transform().setEulerAngles({0, 75, 0});
  for (int entry = 0; entry < 2; ++entry) {
    me->transform().setPosition({0.5f, -2, 30});
    run();
    EXPECT_TRUE(fadeRed->getBool("Fade")) << entry;
    const Vec3 p = me->transform().position();
    EXPECT_FLOAT_EQ(p.x, 1);
    EXPECT_FLOAT_EQ(p.y, 0.5f);
    EXPECT_FLOAT_EQ(p.z, 20);
    EXPECT_LT(eng::angleBetween(me->transform().rotation(), eng::Quat::euler(0, 75, 0)), 0.01f);
    fadeRed->resetTrigger("Fade");
    // Frames spent outside the pit, so that the next placement counts as a new entry.
    run(3);
  }
}

TEST_F(Spikes, OthersInTheKillZoneStayPut) {
  eng::SceneObject& robot = walker("Robot", "Enemy1", {0, -2, 30});
  run(3);
  EXPECT_FALSE(fadeRed->getBool("Fade"));
  // The respawn point is at z = 20, so an unchanged 30 means the robot was not moved there.
  EXPECT_FLOAT_EQ(robot.transform().position().z, 30);
}

}  // namespace

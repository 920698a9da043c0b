/*
 * Builds the state machines that choose and blend the humanoid's clips, and caches them.
 * humanoidController derives the swing style and arming from the weapon, fetches the matching
 * ClipSet, passes it to the builder for the kind, then compiles the result and keeps it. Callers
 * whose cache keys are equal receive the same controller, so a change made to one reaches every
 * character using it.
 */
#include "content/HumanoidControllers.h"

#include <map>
#include <tuple>

#include "content/HumanoidClips.h"

namespace content {
namespace {

using eng::BlendTree;
using eng::ConditionMode;
using eng::Vec2;
using humanoid::ClipSet;

// Used by soldier and robot alike, so both need the floats "Turn" and "Forward". Walking back is
// reached in full at Forward -0.5; there is no faster clip behind it.
BlendTree locomotion(const ClipSet& c) {
  BlendTree t = BlendTree::cartesian2D("Turn", "Forward");
  t.add(c.idle, Vec2{0, 0}).add(c.walk, Vec2{0, 0.5f}).add(c.run, Vec2{0, 1});
  t.add(c.turnLeft, Vec2{-1, 0}).add(c.turnRight, Vec2{1, 0}).add(c.walkBack, Vec2{0, -0.5f});
  return t;
}

eng::ControllerHandle soldier(const ClipSet& c, bool armed) {
  auto ctl = std::make_shared<eng::AnimatorController>(armed ? "Soldier (armed)" : "Soldier");
  for (const char* p : {"Forward", "Turn", "hSpeed", "vSpeed"}) ctl->addFloat(p);
  ctl->addBool("Shooting");
  ctl->addBool("Crouch");
  ctl->addBool("OnGround", true);

  auto& base = ctl->addLayer("Base");
  base.ikPass = true;
  base.addState("Locomotion", locomotion(c));
  BlendTree strafe = BlendTree::cartesian2D("hSpeed", "vSpeed");
  // On this blend the walk sits at vSpeed 1, not at 0.5 as in locomotion, and there is no run.
  strafe.add(c.idle, Vec2{0, 0}).add(c.walk, Vec2{0, 1}).add(c.walkBack, Vec2{0, -1});
  strafe.add(c.strafeLeft, Vec2{-1, 0}).add(c.strafeRight, Vec2{1, 0});
  base.addState("Strafe", strafe);
  BlendTree crouch = BlendTree::simple1D("Forward");
  crouch.add(c.crouchIdle, 0.0f).add(c.crouchWalk, 0.5f);
  base.addState("Crouch", crouch);
  base.addState("Airborne", c.airborne);
  // The numbers used from here on follow the order of the addState calls: 0 Locomotion, 1 Strafe,
  // 2 Crouch, 3 Airborne. A state inserted among them would shift the transitions onto the wrong
  // ones.
  auto& loco = base.states[0];
  loco.addTransition("Strafe").when("Shooting").fade(0.15f);
  loco.addTransition("Crouch").when("Crouch").fade(0.2f);
  base.states[1].addTransition("Locomotion").whenNot("Shooting").fade(0.2f);
  base.states[2].addTransition("Locomotion").whenNot("Crouch").fade(0.2f);
  // Landing leads to Locomotion even when Shooting or Crouch is set; the state is then left again
  // by its own transitions. Strafe and Crouch likewise have no direct way to each other.
  base.states[3].addTransition("Locomotion").when("OnGround").fade(0.12f);
  for (int s = 0; s < 3; ++s) base.states[static_cast<std::size_t>(s)].addTransition("Airborne").whenNot("OnGround").fade(0.1f);

  auto& arms = ctl->addLayer("Arms");
  arms.mask = {"LeftShoulder", "RightShoulder"};
  // Without a gun the layer still exists, with the same states but no weight.
  arms.defaultWeight = armed ? 1.0f : 0.0f;
  arms.addState("Hold", c.aim).addTransition("Fire").when("Shooting").fade(0.05f);
  arms.addState("Fire", c.shoot).addTransition("Hold").whenNot("Shooting").fade(0.1f);
  return ctl;
}

eng::ControllerHandle robot(const ClipSet& c) {
  auto ctl = std::make_shared<eng::AnimatorController>("Robot");
  ctl->addFloat("Forward");
  ctl->addFloat("Turn");
  for (const char* t : {"Attack", "GetDamage", "Die"}) ctl->addTrigger(t);
  auto& base = ctl->addLayer("Base");
  base.addState("Locomotion", locomotion(c));
  base.addState("Attack", c.attack0);
  base.addState("GetDamage", c.getDamage);
  base.addState("Die", c.die);
  // Dying wins over everything; nothing leaves it.
  for (int s = 0; s < 3; ++s) {
    // Indices again follow the addState calls, and Die, number 3, lies outside the loop. A hit can
    // break off an attack, but an attack starts from Locomotion alone.
    auto& st = base.states[static_cast<std::size_t>(s)];
    st.addTransition("Die").when("Die").fade(0.1f);
    if (s != 2) st.addTransition("GetDamage").when("GetDamage").fade(0.08f);
    if (s == 0) st.addTransition("Attack").when("Attack").fade(0.12f);
    if (s != 0) st.addTransition("Locomotion").afterExitTime(1).fade(0.2f);
  }
  return ctl;
}

eng::ControllerHandle preview(const ClipSet& c) {
  auto ctl = std::make_shared<eng::AnimatorController>("Weapon preview");
  auto& base = ctl->addLayer("Base");
  struct S {
    const char* name;
    eng::ClipHandle clip;
    bool returns;  // a one-shot move that ends in Idle
  } states[] = {
      {"Idle", c.idle, false},          {"Run", c.run, false},
      {"Walk", c.walk, false},          {"Atack_0", c.attack0, true},
      {"Atack_1", c.attack1, true},     {"Atack_2", c.attack2, true},
      {"Threaten", c.threaten, true},   {"GetDamage", c.getDamage, true},
      {"GetDamage_1", c.getDamage1, true}, {"Die", c.die, false},
      {"LookInStumik", c.lookInStumik, true},
  };
  for (const S& s : states) {
    // One name serves as both trigger and state, so a new move needs just one row in the table.
    ctl->addTrigger(s.name);
    auto& st = base.addState(s.name, s.clip);
    if (s.returns) st.addTransition("Idle").afterExitTime(1).fade(0.2f);
    // From any state, itself included, so that a press is never left
    // waiting in its trigger to fire later.
    auto& t = base.addAnyStateTransition(s.name).when(s.name).fade(0.12f);
    t.canTransitionToSelf = true;
  }
  return ctl;
}

}  // namespace

eng::ControllerHandle humanoidController(HumanoidKind kind, Weapon weapon, bool footsteps) {
  const humanoid::SwingStyle style = humanoid::swingStyleOf(weapon);
  const bool armed = isGun(weapon);
  static std::map<std::tuple<HumanoidKind, humanoid::SwingStyle, bool, bool>, eng::ControllerHandle> cache;
  // The soldier's builder uses no attack clips, the only ones that differ between styles, so its
  // style is folded to Fist in the key: a soldier with an axe shares the unarmed one's controller.
  // Arming matters to the soldier alone and is false for the other kinds.
  auto& ctl = cache[{kind, kind == HumanoidKind::Soldier ? humanoid::SwingStyle::Fist : style,
                     kind == HumanoidKind::Soldier && armed, footsteps}];
  if (!ctl) {
    const ClipSet& clips = humanoid::clipSet(style, footsteps);
    switch (kind) {
      case HumanoidKind::Soldier: ctl = soldier(clips, armed); break;
      case HumanoidKind::Robot: ctl = robot(clips); break;
      case HumanoidKind::Preview: ctl = preview(clips); break;
    }
    // Runs once per cache entry, after all states and transitions are in place.
    ctl->compile();
  }
  return ctl;
}

}  // namespace content

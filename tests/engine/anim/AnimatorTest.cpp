// The animator on a running engine: parameters and triggers, states by name,
// transitions and blends, blend trees, layers, speed, root motion, events,
// and the clear errors for names the controller lacks.
#include <gtest/gtest.h>

#include <vector>

#include "AnimFixture.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace eng {
namespace {

using animtest::AnimFixture;
using animtest::hold;
using animtest::kFrame;
using animtest::near;
using animtest::slide;

using AnimatorTest = AnimFixture;

// Idle leaves only on the trigger and Jump only by exit time, so each return to Idle tells whether
// the trigger was really used up.
TEST_F(AnimatorTest, ATriggerIsConsumedByTheTransitionThatTestsIt) {
  controller->addTrigger("Jump");
  auto& base = controller->addLayer("Base");
  base.addState("Idle", hold("idle", "Part", 0)).addTransition("Jump").when("Jump");
  base.addState("Jump", hold("jump", "Part", 1)).addTransition("Idle").afterExitTime(0.25f);
  Animator& a = animate();
  engine.runFrames(1);
  EXPECT_EQ(a.currentState().name, "Idle");

  a.setTrigger("Jump");
  // getBool reads triggers too. Reading it before and after the frame shows that setting only
  // marks the trigger and that the transition clears it.
  EXPECT_TRUE(a.getBool("Jump"));
  engine.runFrames(1);
  EXPECT_EQ(a.currentState().name, "Jump");
  EXPECT_FLOAT_EQ(partX(), 1);  // a cut shows the destination's pose in the same frame
  EXPECT_FALSE(a.getBool("Jump"));

  // The hold clips last one second, so an exit time of 0.25 is due after about 15 of these 30
  // frames.
  run(0.5f);  // back to Idle by exit time, and the trigger does not fire again
  EXPECT_EQ(a.currentState().name, "Idle");
  run(0.5f);
  EXPECT_EQ(a.currentState().name, "Idle");

  // A trigger nothing tests stays set until reset.
  a.play("Jump");
  // Jump's one transition waits for exit time and never looks at the trigger. Keep to a single
  // frame here: once back in Idle, the "Jump" transition would consume it.
  a.setTrigger("Jump");
  engine.runFrames(1);
  EXPECT_TRUE(a.getBool("Jump"));
  a.resetTrigger("Jump");
  EXPECT_FALSE(a.getBool("Jump"));
}

// Each row builds its own controller with one parameter P and one conditional transition, then
// checks after a single frame whether it was taken.
TEST(AnimatorConditions, NumbersAndBools) {
  struct Case {
    const char* name;
    ConditionMode mode;
    ParameterType type;
    float threshold;
    // Held as a float for all types and converted when set: cast for an int, compared with 0 for a
    // bool.
    float value;
    // In the row "bool false" the parameter is true and the mode is IfNot, so the transition must
    // stay put.
    bool fires;
  } cases[] = {
      {"greater, above", ConditionMode::Greater, ParameterType::Float, 0.5f, 0.6f, true},
      {"greater, equal", ConditionMode::Greater, ParameterType::Float, 0.5f, 0.5f, false},
      {"less, below", ConditionMode::Less, ParameterType::Float, 0.5f, 0.4f, true},
      {"less, above", ConditionMode::Less, ParameterType::Float, 0.5f, 0.9f, false},
      {"equals", ConditionMode::Equals, ParameterType::Int, 3, 3, true},
      {"equals, other", ConditionMode::Equals, ParameterType::Int, 3, 2, false},
      {"not equal", ConditionMode::NotEqual, ParameterType::Int, 3, 2, true},
      {"bool true", ConditionMode::If, ParameterType::Bool, 0, 1, true},
      {"bool false", ConditionMode::IfNot, ParameterType::Bool, 0, 1, false},
  };
  // One engine serves all rows. Animators of earlier rows stay alive, but each has its own object
  // and controller.
  Engine engine;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto ctl = std::make_shared<AnimatorController>(c.name);
    if (c.type == ParameterType::Float) ctl->addFloat("P");
    if (c.type == ParameterType::Int) ctl->addInt("P");
    if (c.type == ParameterType::Bool) ctl->addBool("P");
    auto& base = ctl->addLayer("Base");
    // The transition names "To" before that state exists, so targets have to be looked up by name
    // later, not when they are added.
    base.addState("From").addTransition("To").when("P", c.mode, c.threshold);
    base.addState("To");
    auto& a = engine.createObject(c.name).addComponent<Animator>(ctl);
    // The value goes in before the first frame, so the first update already tests it and one frame
    // is enough.
    if (c.type == ParameterType::Float) a.setFloat("P", c.value);
    if (c.type == ParameterType::Int) a.setInt("P", static_cast<int>(c.value));
    if (c.type == ParameterType::Bool) a.setBool("P", c.value != 0);
    engine.runFrames(1);
    EXPECT_EQ(a.currentState().name, c.fires ? "To" : "From");
  }
}

TEST_F(AnimatorTest, PlayByNameSwitchesAtOnceAndUnknownNamesAreLoggedOnce) {
  controller->addFloat("Speed");
  auto& base = controller->addLayer("Base");
  base.addState("A", hold("a", "Part", 1));
  base.addState("B", slide("b", "Part", 10, 1, true));
  Animator& a = animate();
  engine.runFrames(1);
  EXPECT_FLOAT_EQ(partX(), 1);

  // The last argument is the starting point as a fraction of the clip: 0.5 of B's slide from 0 to
  // 10 is x = 5.
  a.play("B", -1, 0.5f);
  engine.runFrames(1);
  EXPECT_EQ(a.currentState().name, "B");
  EXPECT_FALSE(a.isInTransition());
  // The frame that enters B also advances it: 1/60 s at 10 units a second adds about 0.167, giving
  // 5.167.
  EXPECT_NEAR(partX(), 5 + 10 * kFrame, 1e-4f);

  LogCapture log;
  // Three rounds of three bad calls would make nine lines if every call were logged; three lines
  // show each distinct mistake is reported once.
  for (int i = 0; i < 3; ++i) {
    a.play("Missing");
    a.setFloat("Nope", 1);
    a.setBool("Speed", true);  // the wrong type
  }
  engine.runFrames(1);
  // A play request for an unknown state is dropped and leaves the current one running.
  EXPECT_EQ(a.currentState().name, "B");
  ASSERT_EQ(log.lines().size(), 3u);
  EXPECT_TRUE(log.contains("no state 'Missing'"));
  EXPECT_TRUE(log.contains("no parameter 'Nope'"));
  EXPECT_TRUE(log.contains("'Speed' is a float, not a bool"));
  // The setBool of the wrong type must not write through to the float, which keeps its initial 0.
  EXPECT_FLOAT_EQ(a.getFloat("Speed"), 0);
}

TEST_F(AnimatorTest, FaultyControllerIsReportedAndItsBrokenTransitionsDropped) {
  auto& base = controller->addLayer("Base");
  // With no such state, the layer falls back to "Only", which the state and pose checks below rely
  // on.
  base.defaultState = "Nowhere";
  auto& s = base.addState("Only", hold("only", "Part", 2));
  s.addTransition("Ghost").afterExitTime(1);
  s.addTransition("Only").when("Undeclared");
  // Opened before animate() so that reports made while the controller is being set are caught as
  // well as those from the frames.
  LogCapture log;
  Animator& a = animate();
  engine.runFrames(3);
  EXPECT_EQ(a.currentState().name, "Only");
  EXPECT_FLOAT_EQ(partX(), 2);
  EXPECT_TRUE(log.contains("'Ghost'"));
  EXPECT_TRUE(log.contains("'Undeclared'"));
  EXPECT_TRUE(log.contains("default state 'Nowhere'"));
  // A second animator on the same controller reports nothing new.
  const auto lines = log.lines().size();
  // Only setting the controller is compared here; no frame runs afterwards. The count is used
  // because the first animator's reports are still in the log.
  engine.createObject("Other").addComponent<Animator>().setController(controller);
  EXPECT_EQ(log.lines().size(), lines);
}

TEST_F(AnimatorTest, CrossFadeBlendsOverItsDuration) {
  controller->addBool("Go");
  auto& base = controller->addLayer("Base");
  base.addState("A", hold("a", "Part", 0)).addTransition("B").when("Go").fade(0.5f);
  base.addState("B", hold("b", "Part", 10));
  Animator& a = animate();
  engine.runFrames(1);
  // Go stays true throughout, which is harmless because B has no transition that could start
  // another blend.
  a.setBool("Go", true);
  engine.runFrames(1);  // the blend starts at weight 0
  EXPECT_TRUE(a.isInTransition());
  EXPECT_EQ(a.nextState().name, "B");
  // 15 frames are half of the 0.5 s fade, so the weight is 0.5 and x = 0 * 0.5 + 10 * 0.5 = 5.
  run(0.25f);
  EXPECT_NEAR(partX(), 5, 1e-3f);
  // The other 15 frames bring the weight to 1, where the blend ends and B becomes the current
  // state.
  run(0.25f);
  EXPECT_FALSE(a.isInTransition());
  EXPECT_EQ(a.currentState().name, "B");
  EXPECT_FLOAT_EQ(partX(), 10);
}

// The clips hold still, so x depends on the weights alone and not on playback time. At 0.25,
// halfway between thresholds 0 and 0.5, idle and walk count half each: 0 * 0.5 + 4 * 0.5 = 2.
TEST_F(AnimatorTest, BlendTreeMixesItsClipsByParameter) {
  controller->addFloat("Forward");
  BlendTree tree = BlendTree::simple1D("Forward");
  tree.add(hold("idle", "Part", 0), 0.0f).add(hold("walk", "Part", 4), 0.5f).add(hold("run", "Part", 8), 1.0f);
  controller->addLayer("Base").addState("Locomotion", tree);
  Animator& a = animate();
  for (auto [forward, x] : std::vector<std::pair<float, float>>{{0, 0}, {0.25f, 2}, {0.5f, 4}, {0.75f, 6}, {1, 8}}) {
    a.setFloat("Forward", forward);
    // One frame per value is enough because the parameter acts at once, without smoothing.
    engine.runFrames(1);
    EXPECT_NEAR(partX(), x, 1e-4f) << "Forward " << forward;
  }
}

TEST_F(AnimatorTest, LayersOverrideWithinTheirMaskByWeight) {
  // Upper hangs below Part, yet the tracks call it just "Upper", so the expected poses need a bare
  // name to be found deeper in the tree. Other hangs directly on the actor, outside the mask.
  eng::SceneObject& upper = engine.createObject("Upper", &part.transform());
  eng::SceneObject& other = engine.createObject("Other", &actor.transform());
  auto both = std::make_shared<AnimationClip>("both", 1, true);
  both->addTrack("Upper", PropertyKind::LocalPosition).key(0, Vec3{1, 0, 0});
  both->addTrack("Other", PropertyKind::LocalPosition).key(0, Vec3{1, 0, 0});
  auto aim = std::make_shared<AnimationClip>("aim", 1, true);
  aim->addTrack("Upper", PropertyKind::LocalPosition).key(0, Vec3{5, 0, 0});
  // Aim drives Other as well, so a mask that let it through would show as an x other than 1.
  aim->addTrack("Other", PropertyKind::LocalPosition).key(0, Vec3{5, 0, 0});
  auto lean = std::make_shared<AnimationClip>("lean", 1, true);
  lean->addTrack("Other", PropertyKind::LocalPosition).key(0, Vec3{0, 2, 0});
  controller->addLayer("Base").addState("Stand", both);
  auto& arms = controller->addLayer("Arms");
  arms.mask = {"Part"};  // Part and everything below it
  arms.defaultWeight = 0.5f;
  arms.addState("Aim", aim);
  auto& add = controller->addLayer("Lean");
  // The lean's single key is added as it stands, (0, 2, 0), not as a difference from the clip's
  // first pose, which would be zero.
  add.blending = LayerBlending::Additive;
  add.addState("Lean", lean);
  Animator& a = animate();
  engine.runFrames(1);
  EXPECT_TRUE(near(upper.transform().localPosition(), {3, 0, 0}));  // halfway from 1 to 5
  EXPECT_TRUE(near(other.transform().localPosition(), {1, 2, 0}));  // outside the mask; the lean adds on top
  a.setLayerWeight(a.layerIndex("Arms"), 1);
  engine.runFrames(1);
  EXPECT_TRUE(near(upper.transform().localPosition(), {5, 0, 0}));
  a.setLayerWeight(0, 0);  // the first layer always counts fully
  a.setLayerWeight(a.layerIndex("Arms"), 0);
  engine.runFrames(1);
  // With Arms at weight 0, what remains is Base's own pose, even though Base was asked to go to 0.
  EXPECT_TRUE(near(upper.transform().localPosition(), {1, 0, 0}));
}

TEST_F(AnimatorTest, UntouchedPropertiesKeepTheirValues) {
  // A panel's alpha set by one state stays when the next state only moves it.
  auto& group = part.addComponent<CanvasGroup>();
  // The clip does not loop, so after its half second it holds the last key, alpha 0, for the rest
  // of the run.
  auto fadeOut = std::make_shared<AnimationClip>("fadeOut", 0.5f);
  fadeOut->addTrack("Part", PropertyKind::CanvasGroupAlpha).key(0, 1.0f).key(0.5f, 0.0f);
  auto move = slide("move", "Part", 3, 0.5f);
  controller->addLayer("Base").addState("FadeOut", fadeOut);
  controller->layer(0).addState("Move", move);
  Animator& a = animate();
  run(1);
  EXPECT_FLOAT_EQ(group.alpha, 0);
  a.play("Move");
  run(1);
  // Move has no alpha track. The value must neither return to what it was before the animator ran
  // nor be written by the state that was left.
  EXPECT_FLOAT_EQ(group.alpha, 0);
  EXPECT_FLOAT_EQ(partX(), 3);
}

TEST_F(AnimatorTest, SpeedsAndTimeModes) {
  controller->addFloat("Mult", 1);
  auto& base = controller->addLayer("Base");
  // At 60 seconds the clip is far longer than the test plays, so its end never cuts the movement
  // short.
  auto& s = base.addState("Slide", slide("s", "Part", 60, 60));  // one unit a second
  s.speed = 2;
  // The animator's speed, the state's speed and this parameter multiply: 1 * 2 * 1 = 2 units in
  // the first second.
  s.speedParameter = "Mult";
  Animator& a = animate();
  run(1);
  EXPECT_NEAR(partX(), 2, 1e-3f);
  a.speed = 0.5f;
  a.setFloat("Mult", 3);
  run(1);
  // The second run moves at 0.5 * 2 * 3 = 3 units a second, on top of the 2 already covered.
  EXPECT_NEAR(partX(), 2 + 3, 1e-3f);

  // Paused game time stops Normal animators but not UnscaledTime ones.
  engine.time().timeScale = 0;
  run(1);
  EXPECT_NEAR(partX(), 5, 1e-3f);
  a.updateMode = Animator::UpdateMode::UnscaledTime;
  run(1);
  // The clip goes on from 5 at the same 3 units a second. The real time that passed while it was
  // paused is not made up for.
  EXPECT_NEAR(partX(), 8, 1e-3f);
}

// Adds up the movement it is handed without applying it, so the test can compare the sum with a
// body that must stay put.
class RootMotionSink : public Behaviour, public RootMotionReceiver {
 public:
  // Sum in world axes: the walk's local +z arrives as -z once the body has turned to 180 degrees.
  Vec3 moved;
  int calls = 0;
  void onAnimatorMove(Animator& a) override {
    moved += a.deltaPosition();
    ++calls;
  }
};

TEST_F(AnimatorTest, RootMotionMovesTheBodyByTheClipsDisplacement) {
  // The 0.8 s length makes the runs cross the loop point partway through, where a displacement
  // taken from the clip time alone would jump back.
  auto walk = std::make_shared<AnimationClip>("walk", 0.8f, true);
  walk->setRootVelocity({0, 0, 1.5f});
  auto turn = std::make_shared<AnimationClip>("turn", 1, true);
  // The second argument is a turn about y in degrees a second; with no velocity, only the rotation
  // may change.
  turn->setRootVelocity({0, 0, 0}, 90);
  auto& base = controller->addLayer("Base");
  base.addState("Walk", walk);
  base.addState("Turn", turn);
  actor.transform().setEulerAngles({0, 90, 0});  // facing +x
  Animator& a = animate();
  a.applyRootMotion = true;
  run(2);  // two and a half loops of the clip
  // 1.5 units a second for 2 s gives 3, along +x because the body's forward was turned there by 90
  // degrees of yaw.
  EXPECT_TRUE(near(actor.transform().position(), {3, 0, 0}, 1e-3f));

  a.play("Turn");
  run(1);
  EXPECT_TRUE(animtest::sameRotation(actor.transform().rotation(), Quat::euler(0, 180, 0), 0.05f));
  EXPECT_TRUE(near(actor.transform().position(), {3, 0, 0}, 1e-3f));

  // Switched off, the body stays.
  a.play("Walk");
  a.applyRootMotion = false;
  run(1);
  EXPECT_TRUE(near(actor.transform().position(), {3, 0, 0}, 1e-3f));

  // A receiver gets the movement instead, and the transform is left alone.
  a.applyRootMotion = true;
  // Added only now, because a receiver on the actor takes over the movement and the earlier steps
  // need it applied to the transform.
  auto& sink = actor.addComponent<RootMotionSink>();
  run(1);
  // One call for each of the 60 frames in a second.
  EXPECT_EQ(sink.calls, 60);
  EXPECT_TRUE(near(sink.moved, {0, 0, -1.5f}, 1e-3f));  // facing -z after the half turn
  EXPECT_TRUE(near(actor.transform().position(), {3, 0, 0}, 1e-3f));
}

// Receives the event by registering a call under the same name as the clip event; the two strings
// must match.
class StepCounter : public Behaviour {
 public:
  std::vector<double> steps;
  void awake() override {
    // Records the game time of the frame that fires the event, which can be up to a frame later
    // than the event's own time.
    registerCall("Footstep", [this] { steps.push_back(sceneObject().engine().time().time); });
  }
};

TEST_F(AnimatorTest, AnimationEventsCallTheirMethodAtTheirTime) {
  auto walk = std::make_shared<AnimationClip>("walk", 1, true);
  walk->addEvent(0.5f, "Footstep");
  // Added after the later event on purpose; firing must follow time, not the order of adding.
  walk->addEvent(0, "Footstep");
  auto run2 = std::make_shared<AnimationClip>("run", 1, true);
  run2->addEvent(0.25f, "Footstep");
  controller->addFloat("Forward");
  BlendTree tree = BlendTree::simple1D("Forward");
  tree.add(walk, 0.0f).add(run2, 1.0f);
  controller->addLayer("Base").addState("Move", tree);
  auto& steps = actor.addComponent<StepCounter>();
  Animator& a = animate();
  // The weights are 0.6 for the walk and 0.4 for the run. If the run's events fired too, its 0.25
  // and 1.25 would make six steps, not four.
  a.setFloat("Forward", 0.4f);  // the walk outweighs the run: only its events fire
  run(1.6f);
  // Entry at 0, then 0.5, then the wrap at 1.0, then 1.5 (frame ends, game time).
  ASSERT_EQ(steps.steps.size(), 4u);
  EXPECT_NEAR(steps.steps[1], 0.5, kFrame + 1e-6);
  EXPECT_NEAR(steps.steps[3], 1.5, kFrame + 1e-6);

  // An event nobody receives is reported once.
  LogCapture log;
  steps.setEnabled(false);
  // From 1.6 s to 3.6 s the walk passes its events at 2, 2.5, 3 and 3.5, so four undelivered calls
  // must share one log line.
  run(2);
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.contains("'Footstep'"));
}

TEST_F(AnimatorTest, ClipsOnUiRectanglesCanvasGroupsColoursAndActiveFlags) {
  auto& rect = part.addComponent<RectTransform>();
  auto& group = part.addComponent<CanvasGroup>();
  // The colour track reaches the Image through the general GraphicColor property.
  auto& image = part.addComponent<Image>();
  eng::SceneObject& badge = engine.createObject("Badge", &part.transform());
  auto in = std::make_shared<AnimationClip>("PanelIn", 1);
  in->addTrack("Part", PropertyKind::RectPosition, Interpolation::Smooth).key(0, Vec2{-800, 0}).key(1, Vec2{0, 0});
  in->addTrack("Part", PropertyKind::RectSize).key(0, Vec2{100, 50}).key(1, Vec2{300, 150});
  in->addTrack("Part", PropertyKind::CanvasGroupAlpha).key(0, 0.0f).key(1, 1.0f);
  in->addTrack("Part", PropertyKind::GraphicColor).key(0, Color{1, 0, 0, 1}).key(1, Color{0, 0, 1, 1});
  // The badge starts out active, so finding it off at 0.5 s shows that the first key was applied;
  // a flag has no in-between value and waits for 0.75.
  in->addTrack("Part/Badge", PropertyKind::Active).key(0, false).key(0.75f, true);
  controller->addLayer("Base").addState("PanelIn", in);
  animate();
  run(0.5f);
  // The smooth curve 3u^2 - 2u^3 gives 0.5 at u = 0.5, so this track agrees with a linear one
  // here: -800 * 0.5 = -400.
  EXPECT_NEAR(rect.anchoredPosition.x, -400, 0.5f);  // the ease passes the middle at half time
  EXPECT_NEAR(rect.sizeDelta.x, 200, 0.5f);
  EXPECT_NEAR(group.alpha, 0.5f, 1e-3f);
  EXPECT_NEAR(image.color.r, 0.5f, 1e-3f);
  EXPECT_FALSE(badge.activeSelf());
  // 1.1 s in total, past the end of the clip, which does not loop and so holds its last keys
  // exactly.
  run(0.6f);
  EXPECT_FLOAT_EQ(rect.anchoredPosition.x, 0);
  EXPECT_FLOAT_EQ(group.alpha, 1);
  EXPECT_TRUE((image.color == Color{0, 0, 1, 1}));
  EXPECT_TRUE(badge.activeSelf());
}

// One track lacks its object, one lacks its component and one is sound. The bad two must not keep
// the sound one from being applied.
TEST_F(AnimatorTest, TracksWhoseObjectOrPropertyIsMissingAreReportedOnceAndSkipped) {
  auto c = std::make_shared<AnimationClip>("c", 1, true);
  c->addTrack("Ghost", PropertyKind::LocalPosition).key(0, Vec3{1, 1, 1});
  c->addTrack("Part", PropertyKind::CanvasGroupAlpha).key(0, 0.5f);  // Part has no canvas group
  c->addTrack("Part", PropertyKind::LocalScale).key(0, Vec3{2, 2, 2});
  controller->addLayer("Base").addState("S", c);
  LogCapture log;
  animate();
  engine.runFrames(5);
  // Five frames but two lines: each broken track is reported once, not once per frame.
  EXPECT_EQ(log.lines().size(), 2u);
  EXPECT_TRUE(log.contains("'Ghost'"));
  EXPECT_TRUE(log.contains("has no canvas group"));
  EXPECT_TRUE(near(part.transform().localScale(), {2, 2, 2}));
}

TEST_F(AnimatorTest, AnimatorsFollowTheirObjectsLifetime) {
  // One unit a second, with a loop point a minute away, so x can only grow during the test and a
  // wrap cannot upset the comparison below.
  controller->addLayer("Base").addState("S", slide("s", "Part", 60, 60, true));
  Animator& a = animate();
  engine.runFrames(1);
  AnimationSystem* sys = engine.system<AnimationSystem>();
  ASSERT_NE(sys, nullptr);
  EXPECT_EQ(sys->animatorCount(), 1u);
  actor.setActive(false);
  // The count drops as soon as the object is switched off, before another frame runs.
  EXPECT_EQ(sys->animatorCount(), 0u);
  const float x = partX();
  run(1);
  EXPECT_FLOAT_EQ(partX(), x);
  actor.setActive(true);
  run(1);
  // Only growth is checked, so this holds whether the clip resumes where it stopped or starts
  // over.
  EXPECT_GT(partX(), x);
  // A bone destroyed under a playing animator is skipped, not written.
  engine.destroy(&part);
  engine.runFrames(2);
  // The slide was the only track, so the state machine keeps running with nothing left to write
  // to.
  EXPECT_EQ(a.currentState().name, "S");
  engine.destroy(&actor);
  // A frame runs before the count is read so that the destruction has taken effect. From here on
  // neither the actor nor its animator may be used.
  engine.runFrames(1);
  EXPECT_EQ(sys->animatorCount(), 0u);
}

}  // namespace
}  // namespace eng

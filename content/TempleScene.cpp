// The temple (build index 4): a jungle clearing by moonlight, blue-green
// and misty, with a stone temple on a stepped platform. Torches line the
// stairs; crystals turn in the air round a dais where a great statue lies
// sunk in the stone. The lever at the dais's foot wakes it: the statue
// rises and its eyes light. Two cameras sweep the platform from the
// colonnade. The gate home stands behind the arrival point.
#include <memory>
#include <string>

#include "content/GreyboxKit.h"
#include "content/WorldKit.h"
#include "content/WorldScenes.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/SynthClips.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/math/Quat.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/MeshRenderer.h"
#include "play/AmbientMovers.h"
#include "play/GameManager.h"
#include "play/LeverLogic.h"

namespace content {
namespace {

using namespace world::names;
using eng::AnimationClip;
using eng::AnimatorController;
using eng::Interpolation;
using eng::PropertyKind;
using eng::Quat;
namespace gb = greybox;

constexpr float kTop = 2.4f;  // the platform's height (eight steps of 0.3)
// This is the point on the platform's floor under the middle of the dais. The dais, statue, lever
// and crystals are placed from it and move together when it changes; the platform, columns and
// beams have their own numbers and don't follow.
const Vec3 kDais{0, kTop, 8};

// Measured from the arrival point at z -18, the dais at z 8 is 26 units away, so the fog that
// starts at 25 has barely begun there and the temple stays readable.
const SceneLight kNightLook{
    .sky = {0.10f, 0.18f, 0.24f, 1},
    .ambient = {0.30f, 0.40f, 0.45f, 1},
    .sun = {0.65f, 0.78f, 1.0f, 1},
    .sunIntensity = 0.8f,
    .sunEuler = {55, 150, 0},
    .fogStart = 25,
    .fogEnd = 110,
};

const world::Painter paint{"Temple/"};

// Plants the jungle in a ring 26 to 44 units from the origin: outside the platform, whose furthest
// corners (13, 16) are about 20.6 away, and inside the fence at 45.
void clearing() {
  eng::Engine& e = eng::engine();
  block(e, "Ground", {160, 1, 160}, {0, -0.5f, 0}, paint("moss", {0.22f, 0.34f, 0.22f, 1}));
  world::fenceIn(e, -45, 45, -45, 45);
  const auto trunk = paint("trunk", {0.28f, 0.22f, 0.16f, 1});
  const auto leaves = paint("leaves", {0.10f, 0.30f, 0.18f, 1});
  const auto fern = paint("fern", {0.16f, 0.42f, 0.20f, 1});
  // The fixed seed repeats the same jungle on every build. A skipped tree leaves its height and
  // canopy size undrawn, so changing the skip test or adding a draw shifts the trees that come
  // after it.
  eng::Random rng(31);
  for (int i = 0; i < 60; ++i) {
    const float a = rng.range(0.0f, 6.2831853f), r = rng.range(26.0f, 44.0f);
    const Vec3 p{std::sin(a) * r, 0, std::cos(a) * r};
    // An angle of 3.2 and a radius of 30 give about (-1.8, 0, -29.9), which is skipped. Skips are
    // not made up for, so fewer than 60 trees may stand.
    if (std::abs(p.x) < 5 && p.z < 0) continue;  // the path in from the gate
    const float h = rng.range(6.0f, 11.0f), s = rng.range(4.0f, 7.0f);
    SceneObject& t = prop(e, "Jungle tree", PrimitiveType::Cylinder, {0.7f, h, 0.7f}, p + Vec3{0, h / 2, 0}, trunk);
    t.addComponent<eng::CapsuleCollider>(Vec3{}, 0.45f, h);
    // The canopy overlaps the trunk's top so that no gap shows: with h 8 and s 5 it is centred at
    // 8.5 and 3 high, reaching from 7 to 10.
    prop(e, "Canopy", PrimitiveType::Sphere, {s, s * 0.6f, s}, p + Vec3{0, h + s * 0.1f, 0}, leaves);
    prop(e, "Fern", PrimitiveType::Sphere, {2.2f, 0.8f, 2.2f}, p + Vec3{1.2f, 0.2f, 0.8f}, fern);
  }
  prop(e, "Path", PrimitiveType::Box, {3, 0.03f, 16}, {0, 0.015f, -17}, paint("path", {0.40f, 0.38f, 0.32f, 1}));
}

// Positions are the centres of the pieces, so each height adds half a piece to the floor it stands
// on. Columns run from 2.4 to 8.4, and the beams, centred at 8.8 and 0.8 thick, rest on them. The
// dais's top comes out at 3.2, where statue() sets its root.
void temple() {
  eng::Engine& e = eng::engine();
  const auto stone = paint("stone", {0.50f, 0.55f, 0.52f, 1});
  const auto carved = paint("carved", {0.38f, 0.44f, 0.42f, 1});
  const auto flame = paint("flame", {1, 0.62f, 0.25f, 1}, {1, 0.50f, 0.15f, 1});
  // The platform and the stairs up its south side.
  block(e, "Platform", {26, kTop, 20}, {0, kTop / 2, 6}, stone);
  // Each step is a full-height block from the ground up, so there are no gaps beneath. Step 0 is
  // 0.3 high at z -7.375; step 7 is 2.4 high at z -4.225, its back edge meeting the platform's at
  // -4.
  for (int i = 0; i < 8; ++i) {
    const float h = 0.3f * static_cast<float>(i + 1);
    block(e, "Stair", {8, h, 0.45f}, {0, h / 2, -4 - 0.45f * static_cast<float>(8 - i) + 0.225f}, carved);
  }
  // Torches either side of the stairs.
  for (float s : {-1.0f, 1.0f})
    for (float z : {-7.5f, -4.5f}) {
      const float y = z < -6 ? 0 : kTop;
      block(e, "Torch post", {0.3f, 1.6f, 0.3f}, {s * 4.6f, y + 0.8f, z}, carved);
      prop(e, "Torch fire", PrimitiveType::Sphere, {0.45f, 0.6f, 0.45f}, {s * 4.6f, y + 1.85f, z}, flame);
    }
  // The colonnade round the back of the platform and the shrine's roof.
  for (int i = 0; i < 6; ++i) {
    const float x = -10 + 4.0f * static_cast<float>(i);
    block(e, "Column", {1.0f, 6, 1.0f}, {x, kTop + 3, 15}, stone);
  }
  for (float s : {-1.0f, 1.0f})
    for (float z : {3.0f, 9.0f}) block(e, "Column", {1.0f, 6, 1.0f}, {s * 11, kTop + 3, z}, stone);
  prop(e, "Roof beam", PrimitiveType::Box, {24, 0.8f, 1.6f}, {0, kTop + 6.4f, 15}, carved);
  // The side beams run from z 1 to 15, over the columns at 3 and 9 and into the rear beam.
  for (float s : {-1.0f, 1.0f}) prop(e, "Roof beam", PrimitiveType::Box, {1.6f, 0.8f, 14}, {s * 11, kTop + 6.4f, 8}, carved);
  block(e, "Back wall", {22, 7, 0.8f}, {0, kTop + 3.5f, 16.6f}, carved);
  // The dais.
  block(e, "Dais", {7, 0.8f, 5}, kDais + Vec3{0, 0.4f, 0}, carved);
}

// The statue: sunk in the dais until "ActivateStatue", then it rises in
// three seconds and its eyes light.
eng::Animator& statue() {
  eng::Engine& e = eng::engine();
  const auto jade = paint("jade", {0.30f, 0.62f, 0.50f, 1}, {0.02f, 0.08f, 0.06f, 1});
  const auto eye = paint("eyes", {1, 0.85f, 0.3f, 1}, {1, 0.75f, 0.2f, 1});
  // The root stays on the dais's top and carries the animator, while the clips move the child
  // "Figure". Their positions are therefore offsets from the dais and hold wherever kDais is put.
  SceneObject& root = e.createObject("Statue");
  root.transform().setPosition(kDais + Vec3{0, 0.8f, 0});
  SceneObject& figure = e.createObject("Figure", &root.transform());
  world::part(figure, "Statue body", PrimitiveType::Capsule, {2.2f, 4.0f, 1.6f}, {0, 2.0f, 0}, jade);
  world::part(figure, "Statue head", PrimitiveType::Sphere, {1.5f, 1.5f, 1.5f}, {0, 4.6f, 0}, jade);
  for (float s : {-1.0f, 1.0f}) {
    world::part(figure, "Statue arm", PrimitiveType::Capsule, {0.6f, 2.6f, 0.6f}, {s * 1.4f, 2.6f, 0.2f}, jade);
  }
  // Both eyes hang under one object, so a single Active track switches them together, and under
  // the figure, so they rise with the head.
  SceneObject& eyes = e.createObject("Eyes", &figure.transform());
  for (float s : {-1.0f, 1.0f})
    world::part(eyes, "Eye", PrimitiveType::Sphere, {0.28f, 0.22f, 0.2f}, {s * 0.33f, 4.7f, -0.66f}, eye);
  eyes.setActive(false);

  // At -3.6 the body, 4 high from the figure's origin, shows just its top 0.4, while the head's
  // centre drops from 4.6 to 1.0 above the dais. The head thus lies in view on the stone before
  // waking.
  const Vec3 sunk{0, -3.6f, 0}, risen{0, 0, 0};
  auto sleep = std::make_shared<AnimationClip>("Sleep", 0.1f);
  // Track paths are object names below the animator's root; renaming "Figure" or "Eyes" means
  // changing them in all three clips.
  sleep->addTrack("Figure", PropertyKind::LocalPosition).key(0, sunk);
  sleep->addTrack("Figure/Eyes", PropertyKind::Active, Interpolation::Step).key(0, false);
  auto wake = std::make_shared<AnimationClip>("Wake", 3.5f);
  // The rise ends at 3 seconds but the clip lasts 3.5, leaving half a second upright with lit
  // eyes. On the way the figure rolls to 4 degrees at 1.5 seconds and back.
  wake->addTrack("Figure", PropertyKind::LocalPosition, Interpolation::Smooth).key(0, sunk).key(3.0f, risen);
  wake->addTrack("Figure", PropertyKind::LocalRotation, Interpolation::Smooth)
      .key(0, Quat::euler(0, 0, 0)).key(1.5f, Quat::euler(0, 0, 4)).key(3.0f, Quat::euler(0, 0, 0));
  wake->addTrack("Figure/Eyes", PropertyKind::Active, Interpolation::Step).key(0, false).key(3.0f, true);
  auto awake = std::make_shared<AnimationClip>("Awake", 2.0f, true);
  // Awake repeats Wake's final pose, so the change of state shows no jump. It has no transition
  // out: the statue stays up.
  awake->addTrack("Figure", PropertyKind::LocalPosition).key(0, risen);
  awake->addTrack("Figure/Eyes", PropertyKind::Active, Interpolation::Step).key(0, true);
  auto ctl = std::make_shared<AnimatorController>("Statue");
  ctl->addTrigger("ActivateStatue");
  auto& base = ctl->addLayer("Base");
  base.addState("Sleep", sleep);
  base.addState("Wake", wake).addTransition("Awake").afterExitTime(1);
  base.addState("Awake", awake);
  // Index 0 is Sleep because it was added first; a state added before it would take this
  // transition instead.
  base.states[0].addTransition("Wake").when("ActivateStatue");
  return root.addComponent<eng::Animator>(ctl);
}

// The lever before the dais: a handle that swings over on "ActivateLever",
// a trigger volume round it, its sound, and a glowing prompt above it.
void lever(eng::Animator& statueAnimator) {
  eng::Engine& e = eng::engine();
  const auto iron = paint("iron", {0.30f, 0.30f, 0.32f, 1});
  const auto grip = paint("grip", {0.75f, 0.20f, 0.15f, 1});
  SceneObject& base = e.createObject("Lever");
  base.transform().setPositionAndRotation(kDais + Vec3{4.6f, 0, -3.2f}, Quat::euler(0, -30, 0));
  world::part(base, "Lever base", PrimitiveType::Box, {0.9f, 0.5f, 0.6f}, {0, 0.25f, 0}, iron);
  base.addComponent<eng::BoxCollider>(Vec3{0, 0.25f, 0}, Vec3{0.9f, 0.5f, 0.6f});
  // The trigger reaches 3 units from the lever on each side and from the floor to 3 high, much
  // wider than the solid base, so the player can enter it without touching the lever.
  base.addComponent<eng::BoxCollider>(Vec3{0, 1.5f, 0}, Vec3{6, 3, 6}, true);
  auto& sound = base.addComponent<eng::AudioSource>();
  sound.setClip(eng::clipLibrary().get(eng::clipnames::lever));
  SceneObject& handle = e.createObject("Handle", &base.transform());
  // The shaft's lower end sits at this pivot, 0.05 below the base's top, so turning the handle
  // swings it about its foot.
  handle.transform().setLocalPosition({0, 0.45f, 0});
  world::part(handle, "Shaft", PrimitiveType::Cylinder, {0.12f, 1.1f, 0.12f}, {0, 0.55f, 0}, iron);
  world::part(handle, "Grip", PrimitiveType::Sphere, {0.26f, 0.26f, 0.26f}, {0, 1.1f, 0}, grip);
  // The handle swings 70 degrees, from -35 to 35 about its local x axis. The Up and Down clips
  // hold the two ends, and Down has no way back, so the lever is pulled once.
  const Quat up = Quat::euler(-35, 0, 0), down = Quat::euler(35, 0, 0);
  auto rest = std::make_shared<AnimationClip>("Up", 0.1f);
  rest->addTrack("Handle", PropertyKind::LocalRotation).key(0, up);
  auto pull = std::make_shared<AnimationClip>("Pull", 0.4f);
  pull->addTrack("Handle", PropertyKind::LocalRotation, Interpolation::Smooth).key(0, up).key(0.4f, down);
  auto pulled = std::make_shared<AnimationClip>("Down", 0.1f);
  pulled->addTrack("Handle", PropertyKind::LocalRotation).key(0, down);
  auto ctl = std::make_shared<AnimatorController>("Lever");
  ctl->addTrigger("ActivateLever");
  auto& layer = ctl->addLayer("Base");
  layer.addState("Up", rest).addTransition("Pull").when("ActivateLever");
  layer.addState("Pull", pull).addTransition("Down").afterExitTime(1);
  layer.addState("Down", pulled);
  eng::Animator& leverAnimator = base.addComponent<eng::Animator>(ctl);

  // The prompt: a glowing diamond turning over the lever, shown while it can be pulled.
  SceneObject& prompt = e.createObject("Lever prompt");
  prompt.transform().setPositionAndRotation(base.transform().position() + Vec3{0, 2.1f, 0}, Quat::euler(45, 0, 45));
  gb::addMesh(prompt, gb::piece({PrimitiveType::Box, {0.35f, 0.35f, 0.35f}, {}},
                                paint("prompt", {1, 0.9f, 0.3f, 1}, {1, 0.8f, 0.2f, 1})));
  // Just the renderer is off: the object stays active and hidden until the prompt is wanted.
  prompt.getComponent<eng::MeshRenderer>()->setEnabled(false);
  prompt.addComponent<rotate>().turnSpeed = 120;

  auto& logic = base.addComponent<LeverLogic>();
  logic.LeverAnimator = &leverAnimator;
  logic.StatueAnimatorToEnable = &statueAnimator;
  logic.PopUp = &prompt;
}

// Sets four crystals 4.2 units from the dais's middle at 45, 135, 225 and 315 degrees, 3.2 above
// the platform. Their speeds of 50, 65, 80 and 95 keep them from turning in step.
void crystals() {
  eng::Engine& e = eng::engine();
  const auto glow = paint("crystal", {0.35f, 0.95f, 0.85f, 1}, {0.20f, 0.70f, 0.60f, 1});
  for (int i = 0; i < 4; ++i) {
    SceneObject& c = e.createObject("Crystal");
    const Vec3 at = kDais + Quat::euler(0, 45 + 90.0f * static_cast<float>(i), 0) * Vec3{4.2f, 3.2f, 0};
    c.transform().setPosition(at);
    // The 45 degree turn is on the child, so the spin of the parent doesn't overwrite it.
    world::part(c, "Crystal", PrimitiveType::Box, {0.4f, 0.9f, 0.4f}, {}, glow).transform().setLocalEulerAngles({0, 45, 0});
    auto& spin = c.addComponent<Rotator>();
    spin.direction = {0, 1, 0.3f};
    spin.speed = 50 + 15.0f * static_cast<float>(i);
  }
}

}  // namespace

// The order matters in two places: openScene comes first because its screen supplies the fade for
// the door, and statue() precedes lever(), which hands the statue's animator to the lever's logic.
void buildTempleScene(eng::Engine& e) {
  const world::Screen screen = world::openScene(e, kNightLook, {0, 0, -18}, "The Temple", true);
  clearing();
  temple();
  eng::Animator& statueAnimator = statue();
  lever(statueAnimator);
  crystals();
  // The two cameras mirror each other across x 0, with yaws 30 degrees either side of 180.
  world::securityCamera(e, {-11, kTop + 5, 14.4f}, 150);
  world::securityCamera(e, {11, kTop + 5, 14.4f}, 210);
  world::portal(e, "Gate to the village", {0, 0, -24}, 180, {0.55f, 0.85f, 0.45f, 1});
  world::door(e, "Gate to the village volume", {0, 0, -24}, 180, GameManager::kVillage, screen.doorFade,
              HouseTypesEnum::BigHouse, {2.4f, 3, 0.8f});
}

}  // namespace content

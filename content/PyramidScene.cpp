// The pyramid (build index 3): a desert under an orange evening sky, an
// avenue of obelisks and sphinxes leading north to a stepped pyramid with a
// golden cap. The gate home stands just behind the arrival point. The
// pyramid's one corridor has a ceiling of spikes that drops once on the
// first visitor; inside, a pit splits the chamber, crossed by a narrow
// plank: whoever falls in is flashed red and put back before the pit. Past
// it lies the sarcophagus with a relic turning above it.
#include <memory>
#include <string>

#include "content/WorldKit.h"
#include "content/WorldScenes.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/SynthClips.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "play/AmbientMovers.h"
#include "play/GameManager.h"
#include "play/SpikesCeiling.h"
#include "play/SpikesDeath.h"

namespace content {
namespace {

using namespace world::names;

// The pyramid's footprint centre, its chamber and its pit.
constexpr float kPz = 34;
constexpr float kChamberHalfX = 14, kChamberSouth = 21, kChamberNorth = 47, kChamberHeight = 6;
constexpr float kPitSouth = 31, kPitNorth = 35, kPitDepth = 6;
// The corridor's ceiling (the lintel's underside), and the spikes' plate
// height at rest: the plate and the spikes' tips stay inside the lintel.
constexpr float kCorridorHeight = 3.2f;
constexpr float kSpikesHidden = 3.9f;

const SceneLight kDesertLook{
    .sky = {0.70f, 0.62f, 0.78f, 1},
    .ambient = {0.44f, 0.38f, 0.40f, 1},
    .sun = {1, 0.78f, 0.52f, 1},
    .sunIntensity = 1.2f,
    .sunEuler = {30, 60, 0},
    .fogStart = 90,
    .fogEnd = 280,
};

const world::Painter paint{"Pyramid/"};

// The desert floor in four pieces round the pit, which is open below.
void desert() {
  eng::Engine& e = eng::engine();
  const auto sand = paint("sand", {0.86f, 0.66f, 0.42f, 1});
  const float far = 110;
  block(e, "Sand south", {2 * far, 1, far + kPitSouth}, {0, -0.5f, (kPitSouth - far) / 2}, sand);
  block(e, "Sand north", {2 * far, 1, far - kPitNorth}, {0, -0.5f, (kPitNorth + far) / 2}, sand);
  const float stripZ = (kPitSouth + kPitNorth) / 2, stripD = kPitNorth - kPitSouth;
  block(e, "Sand west", {far - kChamberHalfX, 1, stripD}, {-(far + kChamberHalfX) / 2, -0.5f, stripZ}, sand);
  block(e, "Sand east", {far - kChamberHalfX, 1, stripD}, {(far + kChamberHalfX) / 2, -0.5f, stripZ}, sand);
  world::fenceIn(e, -70, 70, -45, 80);
  const auto dune = paint("dune", {0.86f, 0.66f, 0.40f, 1});
  eng::Random rng(23);
  for (int i = 0; i < 22; ++i) {
    const float a = static_cast<float>(i) / 22 * 6.2831853f;
    const float r = rng.range(62.0f, 80.0f), s = rng.range(18.0f, 34.0f);
    prop(e, "Dune", PrimitiveType::Sphere, {s * 1.6f, s * 0.35f, s}, {std::sin(a) * r, 0, kPz + std::cos(a) * r}, dune);
  }
}

void avenue() {
  eng::Engine& e = eng::engine();
  const auto stone = paint("sandstone", {0.86f, 0.72f, 0.52f, 1});
  const auto gold = paint("gold", {0.98f, 0.80f, 0.30f, 1}, {0.40f, 0.28f, 0.05f, 1});
  const auto paving = paint("paving", {0.80f, 0.70f, 0.56f, 1});
  prop(e, "Avenue", PrimitiveType::Box, {6, 0.04f, 40}, {0, 0.02f, -4}, paving);
  for (int i = 0; i < 4; ++i) {
    const float z = -16 + 7.0f * static_cast<float>(i);
    for (float s : {-1.0f, 1.0f}) {
      // An obelisk with a golden tip, then a sphinx facing the avenue.
      block(e, "Obelisk", {0.9f, 6, 0.9f}, {s * 7, 3, z}, stone);
      prop(e, "Obelisk tip", PrimitiveType::Cone, {1.0f, 1.0f, 1.0f}, {s * 7, 6.5f, z}, gold);
      block(e, "Sphinx body", {1.4f, 1.2f, 3.0f}, {s * 9, 0.6f, z + 3}, stone);
      prop(e, "Sphinx head", PrimitiveType::Box, {1.0f, 1.1f, 1.0f}, {s * 9, 1.7f, z + 1.8f}, stone);
      prop(e, "Sphinx crown", PrimitiveType::Box, {1.2f, 0.3f, 1.1f}, {s * 9, 2.3f, z + 1.8f}, gold);
    }
  }
}

// Shows the doorway's dark only while the player is out in the desert. Once
// the player has stepped through, the camera still outside behind them would
// see only the plane's face, the player lost in it, until it came through too.
class DoorwayShadow : public eng::Behaviour {
 public:
  float planeZ = 0;  // the doorway's plane; the pyramid lies north of it
  void update() override {
    auto* shade = sceneObject().getComponent<eng::MeshRenderer>();
    if (!shade) return;
    if (!player_)
      if (eng::SceneObject* p = sceneObject().engine().findWithTag("Player")) player_ = p;
    shade->setEnabled(!player_ || player_->transform().position().z < planeZ);
  }

 private:
  eng::Ref<eng::SceneObject> player_;
};

// The stepped pyramid: its lowest tier a hollow ring round the chamber with
// the corridor through its south side, seven solid tiers above, a golden cap.
void pyramid() {
  eng::Engine& e = eng::engine();
  const auto stone = paint("pyramid", {0.94f, 0.82f, 0.56f, 1});
  const auto dark = paint("chamber", {0.36f, 0.28f, 0.20f, 1});
  const auto gold = paint("gold", {});
  const float half = 18, south = kPz - half, north = kPz + half, corridor = 1.6f, h = kChamberHeight;
  // The ring: north, west and east walls, and the south wall either side of the corridor.
  block(e, "Pyramid north", {2 * half, h, north - kChamberNorth}, {0, h / 2, (north + kChamberNorth) / 2}, stone);
  for (float s : {-1.0f, 1.0f}) {
    block(e, "Pyramid side", {half - kChamberHalfX, h, kChamberNorth - kChamberSouth},
          {s * (half + kChamberHalfX) / 2, h / 2, (kChamberSouth + kChamberNorth) / 2}, stone);
    block(e, "Pyramid south", {half - corridor, h, kChamberSouth - south},
          {s * (half + corridor) / 2, h / 2, (south + kChamberSouth) / 2}, stone);
  }
  block(e, "Corridor lintel", {2 * corridor, h - kCorridorHeight, kChamberSouth - south},
        {0, kCorridorHeight + (h - kCorridorHeight) / 2, (south + kChamberSouth) / 2}, stone);
  // The tiers alternate two tones, so the steps read from afar.
  const auto stone2 = paint("pyramid band", {0.80f, 0.62f, 0.40f, 1});
  constexpr float kTier = 2.5f;
  for (int i = 1; i <= 7; ++i) {
    const float size = 2 * half - 4.0f * static_cast<float>(i) + 2;
    block(e, "Pyramid tier", {size, kTier, size}, {0, h + kTier * (static_cast<float>(i) - 0.5f), kPz}, i % 2 ? stone2 : stone);
  }
  prop(e, "Pyramid cap", PrimitiveType::Box, {3, 2, 3}, {0, h + 7 * kTier + 1, kPz}, gold);
  // The chamber's dark lining, so the inside reads as a room within the stone.
  prop(e, "Chamber floor", PrimitiveType::Box, {2 * kChamberHalfX, 0.02f, kPitSouth - kChamberSouth},
       {0, 0.01f, (kChamberSouth + kPitSouth) / 2}, dark);
  prop(e, "Chamber floor", PrimitiveType::Box, {2 * kChamberHalfX, 0.02f, kChamberNorth - kPitNorth},
       {0, 0.01f, (kPitNorth + kChamberNorth) / 2}, dark);
  prop(e, "Chamber ceiling", PrimitiveType::Box, {2 * kChamberHalfX, 0.02f, kChamberNorth - kChamberSouth},
       {0, h - 0.01f, (kChamberSouth + kChamberNorth) / 2}, dark);
  // The golden frame round the doorway: two posts and a lintel, open between them.
  for (float s : {-1.0f, 1.0f})
    prop(e, "Entrance frame", PrimitiveType::Box, {0.6f, 4, 0.3f}, {s * (corridor + 0.3f), 2, south - 0.1f}, gold);
  prop(e, "Entrance frame", PrimitiveType::Box, {2 * corridor + 1.2f, 0.8f, 0.3f}, {0, 3.6f, south - 0.1f}, gold);
  // The dark of the doorway as seen from the desert: a plane facing out, so
  // that from the corridor and the chamber the way out is open to the eye.
  SceneObject& shadow = prop(e, "Entrance shadow", PrimitiveType::Plane, {2 * corridor, 0, kCorridorHeight},
                             {0, kCorridorHeight / 2, south - 0.26f}, paint("shadow", {0.10f, 0.07f, 0.05f, 1}),
                             {-90, 0, 0});
  shadow.addComponent<DoorwayShadow>().planeZ = south - 0.26f;
}

// A spike trap in the corridor's ceiling: spikes hidden above it drop once
// and draw back, the first time the player passes below.
void ceilingSpikes() {
  eng::Engine& e = eng::engine();
  const float south = kPz - 18, z = (south + kChamberSouth) / 2;
  SceneObject& trap = e.createObject("Ceiling spikes");
  trap.transform().setPosition({0, 0, z});
  trap.addComponent<eng::BoxCollider>(Vec3{0, 1.5f, 0}, Vec3{3.0f, 3, 2.5f}, true);
  auto& sound = trap.addComponent<eng::AudioSource>();
  sound.setClip(eng::clipLibrary().get(eng::clipnames::spikes));
  SceneObject& spikes = e.createObject("Spikes", &trap.transform());
  spikes.transform().setLocalPosition({0, kSpikesHidden, 0});
  const auto metal = paint("spikes", {0.55f, 0.55f, 0.58f, 1});
  world::part(spikes, "Spike plate", PrimitiveType::Box, {3.0f, 0.12f, 2.6f}, {}, metal);
  for (int ix = 0; ix < 5; ++ix)
    for (int iz = 0; iz < 4; ++iz)
      world::part(spikes, "Spike", PrimitiveType::Cone, {0.25f, 0.6f, 0.25f},
                  {-1.2f + 0.6f * static_cast<float>(ix), -0.36f, -0.9f + 0.6f * static_cast<float>(iz)}, metal)
          .transform().setLocalEulerAngles({180, 0, 0});

  auto hidden = std::make_shared<eng::AnimationClip>("Hidden", 0.1f);
  hidden->addTrack("Spikes", eng::PropertyKind::LocalPosition).key(0, Vec3{0, kSpikesHidden, 0});
  auto drop = std::make_shared<eng::AnimationClip>("Drop", 2.4f);
  drop->addTrack("Spikes", eng::PropertyKind::LocalPosition, eng::Interpolation::Linear)
      .key(0, Vec3{0, kSpikesHidden, 0}).key(0.18f, Vec3{0, 2.0f, 0}).key(0.9f, Vec3{0, 2.0f, 0})
      .key(2.4f, Vec3{0, kSpikesHidden, 0});
  auto ctl = std::make_shared<eng::AnimatorController>("Ceiling spikes");
  ctl->addTrigger("Enable");
  auto& base = ctl->addLayer("Base");
  base.addState("Hidden", hidden);
  base.addState("Drop", drop).addTransition("Hidden").afterExitTime(1);
  base.addAnyStateTransition("Drop").when("Enable");
  auto& trapScript = trap.addComponent<SpikesCeiling>();
  trapScript.SpikesCeilingAnimator = &trap.addComponent<eng::Animator>(ctl);
}

// The pit across the chamber, walled and floored below the sand, the plank
// over it, and the kill zone at its bottom.
void pit(eng::Animator& redFade) {
  eng::Engine& e = eng::engine();
  const float z = (kPitSouth + kPitNorth) / 2, d = kPitNorth - kPitSouth;
  block(e, "Pit floor", {2 * kChamberHalfX, 1, d}, {0, -kPitDepth - 0.5f, z},
        paint("pit", {0.08f, 0.06f, 0.05f, 1}));
  // The walls run from the floor up to the underside of the sand (1 thick).
  const auto wall = paint("pit wall", {0.22f, 0.16f, 0.11f, 1});
  const float wallH = kPitDepth - 1, wallY = -1 - wallH / 2;
  for (float s : {-1.0f, 1.0f}) {
    block(e, "Pit wall", {2 * kChamberHalfX + 2, wallH, 1}, {0, wallY, z + s * (d / 2 + 0.5f)}, wall);
    block(e, "Pit wall", {1, wallH, d}, {s * (kChamberHalfX + 0.5f), wallY, z}, wall);
  }
  for (float s : {-1.0f, 1.0f})
    prop(e, "Pit edge", PrimitiveType::Box, {2 * kChamberHalfX, 0.2f, 0.25f}, {0, -0.1f, z + s * d / 2},
         paint("pit edge", {0.60f, 0.18f, 0.10f, 1}, {0.20f, 0.04f, 0.02f, 1}));
  block(e, "Plank", {1.3f, 0.2f, d + 0.8f}, {0, -0.1f, z}, paint("plank", {0.55f, 0.38f, 0.22f, 1}));
  SceneObject& respawn = world::arrival(e, "Pit respawn", "Untagged", {0, 0, kPitSouth - 3}, 0);
  SceneObject& zone = e.createObject("Pit kill zone");
  zone.transform().setPosition({0, -4.5f, z});
  zone.addComponent<eng::BoxCollider>(Vec3{}, Vec3{2 * kChamberHalfX, 2, d}, true);
  auto& death = zone.addComponent<SpikesDeath>();
  death.FadeRed = &redFade;
  death.Spawn = &respawn.transform();
}

void treasure() {
  eng::Engine& e = eng::engine();
  const auto gold = paint("gold", {});
  const auto stone = paint("dais", {0.70f, 0.58f, 0.40f, 1});
  const auto flame = paint("torch flame", {1, 0.6f, 0.2f, 1}, {1, 0.45f, 0.1f, 1});
  block(e, "Dais", {6, 0.6f, 4}, {0, 0.3f, 42}, stone);
  block(e, "Sarcophagus", {1.6f, 1.0f, 3.0f}, {0, 1.1f, 42}, gold);
  prop(e, "Sarcophagus lid", PrimitiveType::Box, {1.3f, 0.2f, 2.6f}, {0, 1.7f, 42},
       paint("lapis", {0.15f, 0.25f, 0.65f, 1}, {0.03f, 0.05f, 0.15f, 1}));
  SceneObject& relic = e.createObject("Relic");
  relic.transform().setPosition({0, 3.2f, 42});
  world::part(relic, "Relic ring", PrimitiveType::Cylinder, {1.4f, 0.12f, 1.4f}, {}, gold);
  world::part(relic, "Relic gem", PrimitiveType::Sphere, {0.6f, 0.8f, 0.6f}, {},
              paint("gem", {0.30f, 0.90f, 0.60f, 1}, {0.15f, 0.55f, 0.35f, 1}));
  auto& spin = relic.addComponent<Rotator>();
  spin.direction = {20, 60, 0};
  spin.speed = 1;
  // Torches round the chamber walls.
  for (float z : {24.0f, 38.0f, 45.0f})
    for (float s : {-1.0f, 1.0f}) {
      prop(e, "Torch", PrimitiveType::Cylinder, {0.15f, 0.7f, 0.15f}, {s * (kChamberHalfX - 0.2f), 2.6f, z}, stone);
      prop(e, "Torch flame", PrimitiveType::Sphere, {0.35f, 0.5f, 0.35f}, {s * (kChamberHalfX - 0.2f), 3.1f, z}, flame);
    }
}

}  // namespace

void buildPyramidScene(eng::Engine& e) {
  const world::Screen screen = world::openScene(e, kDesertLook, {0, 0, -26}, "The Pyramid", true);
  eng::Animator& redFade = world::addRedFade(*screen.hud);
  desert();
  avenue();
  pyramid();
  ceilingSpikes();
  pit(redFade);
  treasure();
  // The way home, right behind the arrival point.
  world::portal(e, "Gate to the village", {0, 0, -32}, 180, {0.55f, 0.85f, 0.45f, 1});
  world::door(e, "Gate to the village volume", {0, 0, -32}, 180, GameManager::kVillage, screen.doorFade,
              HouseTypesEnum::BigHouse, {2.4f, 3, 0.8f});
}

}  // namespace content

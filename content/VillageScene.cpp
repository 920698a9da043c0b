// The village (build index 1): a green valley in daylight round a paved
// plaza with a fountain. To the north stands the mansion (the big house),
// to the west the medium house, to the east the cottage (the small house);
// each door leads into its house. A sandy road runs south-east to the
// glowing gate that leads to the pyramid. About the valley: a windmill with
// turning sails, clouds drifting over, a villager walking round the
// fountain, a toy cart in a pen that rolls with the movement keys, and a
// map in the top-left corner that follows the player from above.
#include <cmath>
#include <string>
#include <vector>

#include "content/Humanoid.h"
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
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "play/AmbientMovers.h"
#include "play/ComanionAiSound.h"
#include "play/GameManager.h"
#include "play/PlayerLocation.h"
#include "play/camera_follow.h"

namespace content {
namespace {

using namespace world::names;

constexpr float kHalf = 60;  // the valley runs from -60 to 60 each way

const SceneLight kVillageLook{
    .sky = {0.56f, 0.74f, 0.93f, 1},
    .ambient = {0.46f, 0.48f, 0.50f, 1},
    .sun = {1, 0.95f, 0.82f, 1},
    .sunIntensity = 1.05f,
    .sunEuler = {48, -30, 0},
    .fogStart = 70,
    .fogEnd = 240,
};

const world::Painter paint{"Village/"};

void ground() {
  eng::Engine& e = eng::engine();
  block(e, "Ground", {2 * kHalf + 40, 1, 2 * kHalf + 40}, {0, -0.5f, 0}, paint("grass", {0.40f, 0.62f, 0.30f, 1}));
  world::fenceIn(e, -kHalf, kHalf, -kHalf, kHalf);
  const auto paving = paint("paving", {0.72f, 0.68f, 0.60f, 1});
  const auto road = paint("road", {0.78f, 0.68f, 0.50f, 1});
  prop(e, "Plaza", PrimitiveType::Cylinder, {22, 0.04f, 22}, {0, 0.02f, 0}, paving);
  // Roads from the plaza to each door and to the gate.
  prop(e, "Road north", PrimitiveType::Box, {4, 0.03f, 12}, {0, 0.015f, 15}, road);
  prop(e, "Road west", PrimitiveType::Box, {10, 0.03f, 3.5f}, {-15, 0.015f, 6}, road);
  prop(e, "Road east", PrimitiveType::Box, {10, 0.03f, 3.5f}, {15.5f, 0.015f, 8}, road);
  prop(e, "Road south", PrimitiveType::Box, {4, 0.03f, 31}, {0, 0.015f, -24.5f}, road);
  // Low hills round the valley's rim.
  const auto hill = paint("hill", {0.34f, 0.54f, 0.28f, 1});
  eng::Random rng(17);
  for (int i = 0; i < 18; ++i) {
    const float a = static_cast<float>(i) / 18 * 6.2831853f;
    const float r = kHalf + 14;
    const float s = rng.range(22.0f, 36.0f);
    prop(e, "Hill", PrimitiveType::Sphere, {s, s * 0.45f, s}, {std::sin(a) * r, 0, std::cos(a) * r}, hill);
  }
}

void fountain() {
  eng::Engine& e = eng::engine();
  const auto stone = paint("fountain stone", {0.80f, 0.78f, 0.74f, 1});
  const auto water = paint("water", {0.30f, 0.55f, 0.85f, 1}, {0.05f, 0.12f, 0.22f, 1});
  const auto gold = paint("gold", {0.95f, 0.78f, 0.30f, 1}, {0.30f, 0.22f, 0.05f, 1});
  SceneObject& basin = prop(e, "Fountain basin", PrimitiveType::Cylinder, {6, 0.8f, 6}, {0, 0.4f, 0}, stone);
  // The basin's own round mesh as its collider: a box inside the rim let the
  // soldier's legs sink half a metre into the stone, and its corners stood
  // out of it as an invisible wall.
  if (const eng::MeshRenderer* r = basin.getComponent<eng::MeshRenderer>(); r && r->mesh()) {
    std::vector<Vec3> corners;
    for (const eng::Vertex& v : r->mesh()->vertices()) corners.push_back(v.position);
    basin.addComponent<eng::MeshCollider>(std::move(corners), r->mesh()->indices());
  }
  prop(e, "Fountain water", PrimitiveType::Cylinder, {5.4f, 0.1f, 5.4f}, {0, 0.72f, 0}, water);
  prop(e, "Fountain column", PrimitiveType::Cylinder, {0.8f, 2.4f, 0.8f}, {0, 1.6f, 0}, stone);
  prop(e, "Fountain bowl", PrimitiveType::Cylinder, {2.2f, 0.3f, 2.2f}, {0, 2.8f, 0}, stone);
  prop(e, "Fountain spout", PrimitiveType::Cylinder, {1.8f, 0.12f, 1.8f}, {0, 2.98f, 0}, water);
  // A golden star turning on top: the plaza's landmark, seen from every door.
  SceneObject& star = e.createObject("Fountain star");
  star.transform().setPosition({0, 3.9f, 0});
  world::part(star, "Star arm", PrimitiveType::Box, {1.4f, 0.35f, 0.35f}, {}, gold);
  world::part(star, "Star arm", PrimitiveType::Box, {0.35f, 1.4f, 0.35f}, {}, gold);
  world::part(star, "Star core", PrimitiveType::Sphere, {0.6f, 0.6f, 0.6f}, {}, gold);
  star.addComponent<rotate>().turnSpeed = 40;
}

// A house: its body (one solid block), roof, door panel, windows and the
// door's trigger volume `doorDepth` in front of its face.
struct House {
  const char* name;
  Vec3 centre;  // of the footprint, on the ground
  Vec3 size;    // x along the front, y height, z depth (before the yaw)
  float yaw;    // the front is the house's -z side turned by yaw
  Color wall, roof, trim;
  HouseTypesEnum type;
};

void house(const House& h, eng::Animator* fade) {
  eng::Engine& e = eng::engine();
  const std::string n = h.name;
  const auto wall = paint("" + n + " wall", h.wall);
  const auto roof = paint("" + n + " roof", h.roof);
  const auto trim = paint("" + n + " trim", h.trim);
  const auto wood = paint("door wood", {0.36f, 0.22f, 0.12f, 1});
  const auto glass = paint("window", {0.95f, 0.88f, 0.55f, 1}, {0.45f, 0.38f, 0.15f, 1});
  const eng::Quat turn = eng::Quat::euler(0, h.yaw, 0);
  // The front is the house's local -z side; the door's forward axis points out of it.
  auto at = [&](Vec3 local) { return h.centre + turn * local; };
  block(e, n, h.size, at({0, h.size.y / 2, 0}), wall, {0, h.yaw, 0});
  world::gableRoof(e, n + " roof", at({0, h.size.y, 0}), h.size.x, h.size.z, h.size.y * 0.45f, h.yaw, roof);
  prop(e, n + " base", PrimitiveType::Box, {h.size.x + 0.4f, 0.4f, h.size.z + 0.4f}, at({0, 0.2f, 0}), trim, {0, h.yaw, 0});
  const float front = -h.size.z / 2;
  prop(e, n + " door", PrimitiveType::Box, {1.6f, 2.6f, 0.12f}, at({0, 1.3f, front - 0.04f}), wood, {0, h.yaw, 0});
  prop(e, n + " door frame", PrimitiveType::Box, {2.1f, 3.0f, 0.08f}, at({0, 1.5f, front - 0.01f}), trim, {0, h.yaw, 0});
  prop(e, n + " step", PrimitiveType::Box, {2.6f, 0.15f, 1.2f}, at({0, 0.075f, front - 0.6f}), trim, {0, h.yaw, 0});
  // Windows either side of the door, and a row above on a tall house.
  const int rows = h.size.y > 5 ? 2 : 1;
  for (int r = 0; r < rows; ++r)
    for (float side : {-1.0f, 1.0f})
      for (float k = 1; k * 2.6f + 0.6f < h.size.x / 2; k += 1)
        prop(e, n + " window", PrimitiveType::Box, {1.1f, 1.2f, 0.1f},
             at({side * (k * 2.6f), 1.7f + 3.0f * static_cast<float>(r), front - 0.03f}), glass, {0, h.yaw, 0});
  // Yaw 180 turns -z to +z: the door faces out along turn * (0, 0, -1).
  world::door(e, n + " door volume", at({0, 0, front - 0.3f}), h.yaw + 180, GameManager::kInteriors, fade, h.type);
}

void houses(eng::Animator* fade) {
  // Facing the plaza: the mansion's front south, the medium house's east, the cottage's west.
  house({"Mansion", {0, 0, 28}, {16, 7, 10}, 0, {0.90f, 0.86f, 0.74f, 1}, {0.24f, 0.30f, 0.44f, 1},
         {0.55f, 0.52f, 0.50f, 1}, HouseTypesEnum::BigHouse},
        fade);
  house({"Medium house", {-25, 0, 6}, {10, 4.5f, 8}, 270, {0.80f, 0.47f, 0.33f, 1}, {0.42f, 0.26f, 0.18f, 1},
         {0.50f, 0.40f, 0.34f, 1}, HouseTypesEnum::MedHouse},
        fade);
  house({"Cottage", {24.5f, 0, 8}, {7, 3.2f, 6}, 90, {0.94f, 0.92f, 0.88f, 1}, {0.82f, 0.66f, 0.30f, 1},
         {0.45f, 0.50f, 0.40f, 1}, HouseTypesEnum::SmallHouse},
        fade);
  // The mansion's columns and a chimney on the medium house.
  eng::Engine& e = eng::engine();
  const auto column = paint("column", {0.95f, 0.94f, 0.90f, 1});
  for (float x : {-2.2f, 2.2f})
    block(e, "Mansion column", {0.6f, 6.6f, 0.6f}, {x, 3.3f, 21.8f}, column);
  prop(e, "Mansion porch roof", PrimitiveType::Box, {6, 0.4f, 2.6f}, {0, 6.8f, 22}, column);
  block(e, "Chimney", {1, 3, 1}, {-27, 5.5f, 8}, paint("brick", {0.55f, 0.30f, 0.25f, 1}));
}

void pyramidGate(eng::Animator* fade) {
  eng::Engine& e = eng::engine();
  // The gate stands where the south road meets the valley's rim; its door
  // faces back into the valley.
  const Vec3 at{0, 0, -40};
  world::portal(e, "Gate to the pyramid", at, 0, {1.0f, 0.70f, 0.30f, 1});
  world::door(e, "Gate to the pyramid volume", at, 0, GameManager::kPyramid, fade, HouseTypesEnum::BigHouse,
              {2.4f, 3, 0.8f});
  // Two palms announce the desert beyond.
  const auto trunk = paint("palm trunk", {0.55f, 0.42f, 0.28f, 1});
  const auto leaves = paint("palm leaves", {0.30f, 0.60f, 0.25f, 1});
  for (Vec3 p : {Vec3{-4.5f, 0, -38.5f}, Vec3{4.5f, 0, -38.5f}}) {
    block(e, "Palm", {0.45f, 5, 0.45f}, p + Vec3{0, 2.5f, 0}, trunk);
    prop(e, "Palm crown", PrimitiveType::Sphere, {3.4f, 0.9f, 3.4f}, p + Vec3{0, 5.2f, 0}, leaves);
  }
}

void windmill() {
  eng::Engine& e = eng::engine();
  const Vec3 base{-36, 0, -24};
  block(e, "Windmill tower", {3.6f, 9, 3.6f}, base + Vec3{0, 4.5f, 0}, paint("windmill", {0.86f, 0.82f, 0.76f, 1}));
  prop(e, "Windmill cap", PrimitiveType::Cone, {4.6f, 2.6f, 4.6f}, base + Vec3{0, 10.3f, 0},
       paint("windmill cap", {0.50f, 0.28f, 0.20f, 1}));
  // The sails turn about the hub's own axis, which faces the plaza.
  SceneObject& hub = e.createObject("Windmill sails");
  hub.transform().setPositionAndRotation(base + Vec3{1.6f, 7.8f, 1.6f}, eng::Quat::euler(0, 45, 0));
  const auto sail = paint("sail", {0.95f, 0.93f, 0.88f, 1});
  for (int i = 0; i < 4; ++i) {
    SceneObject& arm = e.createObject("Sail", &hub.transform());
    arm.transform().setLocalEulerAngles({0, 0, 90.0f * static_cast<float>(i)});
    world::part(arm, "Sail cloth", PrimitiveType::Box, {1.2f, 4.2f, 0.08f}, {0.4f, 2.6f, 0}, sail);
  }
  world::part(hub, "Hub", PrimitiveType::Sphere, {0.7f, 0.7f, 0.7f}, {}, paint("door wood", {}));
  auto& spin = hub.addComponent<Rotator>();
  spin.direction = {0, 0, 1};
  spin.speed = 35;
}

void trees() {
  eng::Engine& e = eng::engine();
  const auto trunk = paint("trunk", {0.45f, 0.32f, 0.20f, 1});
  const auto crown = paint("crown", {0.22f, 0.48f, 0.22f, 1});
  const auto crown2 = paint("crown light", {0.36f, 0.58f, 0.24f, 1});
  eng::Random rng(5);
  int planted = 0;
  for (int tries = 0; tries < 400 && planted < 70; ++tries) {
    const Vec3 p{rng.range(-kHalf + 2, kHalf - 2), 0, rng.range(-kHalf + 2, kHalf - 2)};
    // Keep the plaza, the roads, the houses, the pen and the gate clear.
    const bool nearMiddle = std::abs(p.x) < 34 && p.z > -30 && p.z < 38;
    const bool nearGate = eng::distance(p, {0, 0, -40}) < 9;
    const bool nearMill = eng::distance(p, {-36, 0, -24}) < 6;
    if (nearMiddle || nearGate || nearMill || (std::abs(p.x) < 4 && p.z < 0)) continue;
    const float h = rng.range(2.5f, 4.0f), s = rng.range(2.6f, 4.2f);
    SceneObject& t = prop(e, "Tree", PrimitiveType::Cylinder, {0.5f, h, 0.5f}, p + Vec3{0, h / 2, 0}, trunk);
    t.addComponent<eng::CapsuleCollider>(Vec3{}, 0.35f, h);
    prop(e, "Tree crown", PrimitiveType::Sphere, {s, s * 0.9f, s}, p + Vec3{0, h + s * 0.3f, 0},
         planted % 3 == 0 ? crown2 : crown);
    ++planted;
  }
}

void clouds() {
  eng::Engine& e = eng::engine();
  const auto white = paint("cloud", {0.98f, 0.98f, 1.0f, 1}, {0.35f, 0.35f, 0.38f, 1});
  // Fliers drift toward -x for ever: the clouds queue far to the east,
  // beyond the fog, so that new ones keep drifting over the valley.
  eng::Random rng(9);
  for (int i = 0; i < 16; ++i) {
    SceneObject& c = e.createObject("Cloud");
    c.transform().setPosition({rng.range(-90.0f, 560.0f), rng.range(32.0f, 44.0f), rng.range(-70.0f, 80.0f)});
    const float s = rng.range(8.0f, 16.0f);
    world::part(c, "Puff", PrimitiveType::Sphere, {s, s * 0.28f, s * 0.5f}, {}, white);
    world::part(c, "Puff", PrimitiveType::Sphere, {s * 0.6f, s * 0.3f, s * 0.4f}, {s * 0.2f, s * 0.08f, 0.5f}, white);
    c.addComponent<Fly_move>().speed = rng.range(0.08f, 0.2f);
  }
}

// A toy cart in a fenced pen east of the south road: it rolls with the
// movement keys, whoever presses them.
void pen() {
  eng::Engine& e = eng::engine();
  const auto fence = paint("fence", {0.62f, 0.48f, 0.32f, 1});
  const Vec3 c{13, 0, -12};
  const float half = 4;
  block(e, "Pen rail", {2 * half, 0.9f, 0.2f}, c + Vec3{0, 0.45f, half}, fence);
  block(e, "Pen rail", {2 * half, 0.9f, 0.2f}, c + Vec3{0, 0.45f, -half}, fence);
  block(e, "Pen rail", {0.2f, 0.9f, 2 * half}, c + Vec3{half, 0.45f, 0}, fence);
  block(e, "Pen rail", {0.2f, 0.9f, 2 * half}, c + Vec3{-half, 0.45f, 0}, fence);
  SceneObject& cart = e.createObject("Toy cart");
  cart.transform().setPosition(c + Vec3{0, 0.45f, 0});
  world::part(cart, "Cart body", PrimitiveType::Box, {1.2f, 0.6f, 0.9f}, {}, paint("cart", {0.85f, 0.25f, 0.20f, 1}));
  const auto wheel = paint("wheel", {0.15f, 0.15f, 0.15f, 1});
  for (float x : {-0.45f, 0.45f})
    for (float z : {-0.5f, 0.5f})
      world::part(cart, "Wheel", PrimitiveType::Cylinder, {0.4f, 0.1f, 0.4f}, {x, -0.25f, z}, wheel)
          .transform().setLocalEulerAngles({90, 0, 0});
  cart.addComponent<eng::BoxCollider>(Vec3{}, Vec3{1.2f, 0.9f, 1.1f});
  auto& body = cart.addComponent<eng::Rigidbody>();
  body.setMass(5);
  body.setFreezeRotation(true);
  cart.addComponent<move>().speed = 2.5f;
}

// A villager who walks round the fountain; her steps sound through the
// walk's animation events.
void villager() {
  eng::Engine& e = eng::engine();
  HumanoidDescription d;
  d.name = "villager";
  d.colours.top = {0.70f, 0.30f, 0.45f, 1};
  d.colours.bottom = {0.30f, 0.28f, 0.45f, 1};
  d.colours.gear = {0.85f, 0.75f, 0.45f, 1};
  d.headgear = Headgear::Cap;
  d.footstepEvents = true;
  SceneObject& v = e.createObject("Villager");
  v.transform().setPositionAndRotation({7.5f, 0, 0}, eng::Quat::euler(0, 0, 0));
  eng::Animator& a = buildHumanoid(v, d, HumanoidKind::Soldier);
  a.applyRootMotion = true;
  a.setFloat("Forward", 0.5f);
  a.setFloat("Turn", -0.1f);
  v.addComponent<eng::CapsuleCollider>(Vec3{0, 0.9f, 0}, 0.3f, 1.8f);
  v.addComponent<eng::Rigidbody>().setKinematic(true);
  auto& steps = v.addComponent<ComanionAiSound>();
  steps.audioS = &v.addComponent<eng::AudioSource>();
  steps.audioS->setVolume(0.5f);
  steps.footstep = eng::clipLibrary().get(eng::clipnames::footstep);
}

// The map: a camera high over the player looking straight down, drawn into
// the top-left corner, and a bright marker that keeps level with the player
// above the roofs and below the clouds, where only the map camera sees it.
void map(eng::SceneObject& player) {
  eng::Engine& e = eng::engine();
  SceneObject& camObj = e.createObject("Map camera");
  // camera_follow keeps its start position as the offset from the player,
  // who stands near the origin's level: 50 above, straight down.
  camObj.transform().setPositionAndRotation({0, 50, 0}, eng::Quat::euler(90, 0, 0));
  auto& cam = camObj.addComponent<eng::Camera>();
  cam.orthographic = true;
  cam.orthographicSize = 22;
  cam.depth = 1;
  cam.rect = {0.012f, 0.70f, 0.16f, 0.28f};
  cam.backgroundColor = {0.30f, 0.50f, 0.25f, 1};
  cam.nearClipPlane = 25;  // below the clouds: only the marker and the ground show
  cam.farClipPlane = 80;
  camObj.addComponent<camera_follow>().charRoot = &player;
  SceneObject& marker = e.createObject("Map marker");
  marker.transform().setPosition({0, 20, 0});
  world::part(marker, "Marker", PrimitiveType::Cylinder, {2.2f, 0.2f, 2.2f}, {},
              paint("marker", {1, 0.2f, 0.2f, 1}, {1, 0.2f, 0.2f, 1}));
  marker.addComponent<PlayerLocation>();
}

}  // namespace

void buildVillageScene(eng::Engine& e) {
  // The first arrival point, south of the plaza facing the fountain.
  const world::Screen screen = world::openScene(e, kVillageLook, {0, 0, -14}, "The Village", true);
  ground();
  fountain();
  houses(screen.doorFade);
  pyramidGate(screen.doorFade);
  windmill();
  trees();
  clouds();
  pen();
  villager();
  map(*screen.player);
}

}  // namespace content

// The house interiors (build index 2): the three houses' rooms, far apart
// in one scene, each with its arrival point just inside its door and the
// door back out to the village. Warm indoor light; each house has its own
// colours. The mansion's hall has sweeping security cameras over its
// treasures, a turning chandelier and, in its north wall, the stair down to
// the temple. The medium house has a kitchen with a ceiling fan; the
// cottage a bed, a fireplace and a mobile turning over the bed.
#include <string>

#include "content/WorldKit.h"
#include "content/WorldScenes.h"
#include "engine/core/Engine.h"
#include "engine/math/Quat.h"
#include "play/AmbientMovers.h"
#include "play/GameManager.h"

namespace content {
namespace {

using namespace world::names;

// The rooms' places in the scene.
const Vec3 kMansion{0, 0, 0}, kMedium{60, 0, 0}, kCottage{120, 0, 0};

const SceneLight kIndoorLook{
    .sky = {0.03f, 0.02f, 0.02f, 1},
    .ambient = {0.52f, 0.44f, 0.36f, 1},
    .sun = {1, 0.86f, 0.66f, 1},
    .sunIntensity = 0.75f,
    .sunEuler = {65, 25, 0},
    .fogStart = 200,
    .fogEnd = 400,
};

const world::Painter paint{"Interiors/"};

// A house's room look, its materials named "<house> floor", "<house> wall" and so on.
world::RoomLook houseLook(const std::string& house, Color floor, Color wall, Color ceiling, Color trim, Color door) {
  return {paint(house + " floor", floor), paint(house + " wall", wall), paint(house + " ceiling", ceiling),
          paint(house + " trim", trim), paint(house + " door", door)};
}

// The door out of a house and its arrival point 2.5 units inside it, facing in.
void entrance(eng::Engine& e, Vec3 doorway, const char* arrivalName, eng::Animator* fade) {
  world::door(e, std::string(arrivalName) + " exit", doorway + Vec3{0, 0, 0.2f}, 180, GameManager::kVillage, fade);
  world::arrival(e, arrivalName, "Untagged", doorway + Vec3{0, 0, 2.5f}, 0);
}

void mansion(eng::Engine& e, eng::Animator* fade) {
  const Vec3 c = kMansion;
  const float w = 18, d = 14, h = 5;
  const world::RoomLook look = houseLook("mansion", {0.36f, 0.24f, 0.16f, 1}, {0.55f, 0.16f, 0.18f, 1},
                                         {0.85f, 0.80f, 0.70f, 1}, {0.85f, 0.72f, 0.40f, 1}, {0.30f, 0.18f, 0.10f, 1});
  const Vec3 doorway = world::room(e, "Mansion", c, w, d, h, look);
  entrance(e, doorway, "Big_House_Spawn", fade);
  const auto gold = paint("gold", {0.95f, 0.78f, 0.30f, 1}, {0.35f, 0.26f, 0.06f, 1});
  const auto marble = paint("marble", {0.88f, 0.87f, 0.84f, 1});
  // A long rug from the door to the display case.
  prop(e, "Rug", PrimitiveType::Box, {3.2f, 0.03f, 10}, c + Vec3{0, 0.015f, -0.5f}, paint("rug", {0.60f, 0.10f, 0.14f, 1}));
  // The display case with the golden idol the cameras watch.
  block(e, "Display plinth", {1.6f, 1.1f, 1.6f}, c + Vec3{0, 0.55f, 4.5f}, marble);
  prop(e, "Display glass", PrimitiveType::Box, {1.4f, 1.0f, 1.4f}, c + Vec3{0, 1.6f, 4.5f},
       paint("glass", {0.70f, 0.85f, 0.95f, 1}, {0.10f, 0.14f, 0.18f, 1}));
  SceneObject& idol = e.createObject("Golden idol");
  idol.transform().setPosition(c + Vec3{0, 1.55f, 4.5f});
  world::part(idol, "Idol", PrimitiveType::Capsule, {0.35f, 0.7f, 0.35f}, {}, gold);
  world::part(idol, "Idol head", PrimitiveType::Sphere, {0.32f, 0.32f, 0.32f}, {0, 0.45f, 0}, gold);
  idol.addComponent<rotate>().turnSpeed = 30;
  // Paintings along the side walls, in gilded frames.
  const Color canvases[] = {{0.20f, 0.35f, 0.55f, 1}, {0.55f, 0.45f, 0.20f, 1}, {0.25f, 0.45f, 0.30f, 1}};
  for (int i = 0; i < 3; ++i)
    for (float s : {-1.0f, 1.0f}) {
      const Vec3 at = c + Vec3{s * (w / 2 - 0.06f), 2.6f, -4.0f + 4.0f * static_cast<float>(i)};
      prop(e, "Painting frame", PrimitiveType::Box, {0.08f, 1.6f, 2.2f}, at, look.trim);
      prop(e, "Painting", PrimitiveType::Box, {0.1f, 1.3f, 1.9f}, at, paint("painting " + std::to_string(i), canvases[i]));
    }
  // Stairs up the west wall to a gallery.
  for (int i = 0; i < 8; ++i) {
    const float y = 0.3f * static_cast<float>(i + 1);
    block(e, "Stair", {2.2f, y, 0.5f}, c + Vec3{-w / 2 + 1.1f, y / 2, -3.0f + 0.5f * static_cast<float>(i)}, marble);
  }
  block(e, "Gallery", {3.2f, 2.4f, 5.0f}, c + Vec3{-w / 2 + 1.6f, 1.2f, 3.5f}, marble);
  // A chandelier turning slowly over the rug.
  SceneObject& chandelier = e.createObject("Chandelier");
  chandelier.transform().setPosition(c + Vec3{0, h - 1.2f, 0});
  world::part(chandelier, "Ring", PrimitiveType::Cylinder, {2.4f, 0.1f, 2.4f}, {}, gold);
  world::part(chandelier, "Chain", PrimitiveType::Cylinder, {0.06f, 1.2f, 0.06f}, {0, 0.6f, 0}, gold);
  const auto flame = paint("candle", {1, 0.85f, 0.5f, 1}, {1, 0.7f, 0.3f, 1});
  for (int i = 0; i < 6; ++i) {
    const eng::Vec3 at = eng::Quat::euler(0, 60.0f * static_cast<float>(i), 0) * Vec3{1.1f, 0.18f, 0};
    world::part(chandelier, "Candle", PrimitiveType::Sphere, {0.18f, 0.26f, 0.18f}, at, flame);
  }
  chandelier.addComponent<rotate>().turnSpeed = 8;
  // Two cameras in the far corners sweep the hall.
  world::securityCamera(e, c + Vec3{-w / 2 + 0.3f, h - 0.5f, d / 2 - 0.3f}, 135);
  world::securityCamera(e, c + Vec3{w / 2 - 0.3f, h - 0.5f, d / 2 - 0.3f}, 225);
  // The stair down to the temple: a glowing archway in the north wall.
  world::portal(e, "Stair to the temple", c + Vec3{5.5f, 0, d / 2 - 0.2f}, 180, {0.30f, 0.95f, 0.75f, 1}, 2.0f);
  world::door(e, "Stair to the temple volume", c + Vec3{5.5f, 0, d / 2 - 0.5f}, 0, GameManager::kTemple, fade,
              HouseTypesEnum::BigHouse, {2.0f, 3, 0.8f});
}

void mediumHouse(eng::Engine& e, eng::Animator* fade) {
  const Vec3 c = kMedium;
  const float w = 12, d = 9, h = 3.6f;
  const world::RoomLook look = houseLook("medium", {0.55f, 0.38f, 0.22f, 1}, {0.92f, 0.68f, 0.42f, 1},
                                         {0.95f, 0.90f, 0.80f, 1}, {0.45f, 0.30f, 0.18f, 1}, {0.36f, 0.22f, 0.12f, 1});
  const Vec3 doorway = world::room(e, "Medium house", c, w, d, h, look);
  entrance(e, doorway, "Med_House_Spawn", fade);
  const auto wood = paint("table wood", {0.50f, 0.32f, 0.18f, 1});
  // The kitchen table with four chairs.
  const Vec3 table = c + Vec3{-2.5f, 0, 1.5f};
  block(e, "Table", {2.4f, 0.1f, 1.4f}, table + Vec3{0, 0.8f, 0}, wood);
  for (float x : {-1.05f, 1.05f})
    for (float z : {-0.55f, 0.55f}) prop(e, "Table leg", PrimitiveType::Box, {0.1f, 0.8f, 0.1f}, table + Vec3{x, 0.4f, z}, wood);
  for (Vec3 off : {Vec3{-0.6f, 0, -1.1f}, Vec3{0.6f, 0, -1.1f}, Vec3{-0.6f, 0, 1.1f}, Vec3{0.6f, 0, 1.1f}}) {
    block(e, "Chair seat", {0.5f, 0.08f, 0.5f}, table + off + Vec3{0, 0.5f, 0}, paint("chair", {0.30f, 0.45f, 0.55f, 1}));
    prop(e, "Chair back", PrimitiveType::Box, {0.5f, 0.6f, 0.06f}, table + off + Vec3{0, 0.85f, off.z > 0 ? 0.22f : -0.22f},
         paint("chair", {}));
  }
  // The stove glowing in the corner, a bookshelf by the east wall.
  block(e, "Stove", {1.4f, 1.0f, 0.9f}, c + Vec3{w / 2 - 1, 0.5f, d / 2 - 0.7f}, paint("stove", {0.18f, 0.18f, 0.20f, 1}));
  prop(e, "Stove fire", PrimitiveType::Box, {0.8f, 0.3f, 0.05f}, c + Vec3{w / 2 - 1, 0.4f, d / 2 - 1.16f},
       paint("fire", {1, 0.45f, 0.1f, 1}, {1, 0.35f, 0.05f, 1}));
  block(e, "Bookshelf", {0.5f, 2.4f, 3}, c + Vec3{w / 2 - 0.3f, 1.2f, -1}, wood);
  const Color books[] = {{0.7f, 0.2f, 0.2f, 1}, {0.2f, 0.4f, 0.7f, 1}, {0.2f, 0.6f, 0.3f, 1}, {0.8f, 0.7f, 0.2f, 1}};
  for (int shelf = 0; shelf < 3; ++shelf)
    for (int b = 0; b < 4; ++b)
      prop(e, "Books", PrimitiveType::Box, {0.3f, 0.45f, 0.6f},
           c + Vec3{w / 2 - 0.6f, 0.45f + 0.75f * static_cast<float>(shelf), -2.1f + 0.72f * static_cast<float>(b)},
           paint("books " + std::to_string(b), books[(b + shelf) % 4]));
  // The ceiling fan over the table.
  SceneObject& fan = e.createObject("Ceiling fan");
  fan.transform().setPosition(table + Vec3{0, h - 0.5f, 0});
  const auto blade = paint("fan", {0.85f, 0.82f, 0.75f, 1});
  world::part(fan, "Fan hub", PrimitiveType::Cylinder, {0.3f, 0.2f, 0.3f}, {}, look.trim);
  for (int i = 0; i < 4; ++i) {
    SceneObject& arm = e.createObject("Fan arm", &fan.transform());
    arm.transform().setLocalEulerAngles({0, 90.0f * static_cast<float>(i), 0});
    world::part(arm, "Blade", PrimitiveType::Box, {0.25f, 0.03f, 1.2f}, {0, 0, 0.7f}, blade);
  }
  auto& spin = fan.addComponent<Rotator>();
  spin.direction = {0, 1, 0};
  spin.speed = 160;
}

void cottage(eng::Engine& e, eng::Animator* fade) {
  const Vec3 c = kCottage;
  const float w = 8, d = 7, h = 3.3f;
  const world::RoomLook look = houseLook("cottage", {0.62f, 0.50f, 0.34f, 1}, {0.94f, 0.92f, 0.86f, 1},
                                         {0.50f, 0.36f, 0.22f, 1}, {0.40f, 0.28f, 0.16f, 1}, {0.40f, 0.50f, 0.34f, 1});
  const Vec3 doorway = world::room(e, "Cottage", c, w, d, h, look, 1.6f);
  entrance(e, doorway, "Small_House_Spawn", fade);
  // Beams under the ceiling.
  for (float z : {-2.0f, 0.0f, 2.0f})
    prop(e, "Beam", PrimitiveType::Box, {w, 0.25f, 0.3f}, c + Vec3{0, h - 0.15f, z}, look.trim);
  // The bed in the north-west corner, a mobile turning over it.
  const Vec3 bed = c + Vec3{-2.3f, 0, 2.0f};
  block(e, "Bed", {1.8f, 0.5f, 2.4f}, bed + Vec3{0, 0.25f, 0}, look.trim);
  prop(e, "Blanket", PrimitiveType::Box, {1.7f, 0.15f, 1.7f}, bed + Vec3{0, 0.55f, -0.3f}, paint("blanket", {0.30f, 0.45f, 0.75f, 1}));
  prop(e, "Pillow", PrimitiveType::Box, {1.2f, 0.2f, 0.5f}, bed + Vec3{0, 0.6f, 0.85f}, paint("pillow", {0.95f, 0.95f, 0.92f, 1}));
  SceneObject& mobile = e.createObject("Mobile");
  mobile.transform().setPosition(bed + Vec3{0, h - 0.9f, 0});
  const Color toys[] = {{1, 0.4f, 0.4f, 1}, {0.4f, 0.8f, 1, 1}, {1, 0.9f, 0.3f, 1}};
  for (int i = 0; i < 3; ++i) {
    const Vec3 at = eng::Quat::euler(0, 120.0f * static_cast<float>(i), 0) * Vec3{0.5f, -0.2f, 0};
    world::part(mobile, "Toy", PrimitiveType::Sphere, {0.2f, 0.2f, 0.2f}, at, paint("toy " + std::to_string(i), toys[i], {toys[i].r * 0.2f, toys[i].g * 0.2f, toys[i].b * 0.2f, 1}));
  }
  world::part(mobile, "Bar", PrimitiveType::Box, {1.0f, 0.03f, 0.03f}, {}, look.trim);
  mobile.addComponent<rotate>().turnSpeed = 25;
  // The fireplace on the east wall.
  const Vec3 hearth = c + Vec3{w / 2 - 0.4f, 0, 0.8f};
  const auto stone = paint("hearth", {0.52f, 0.50f, 0.48f, 1});
  block(e, "Hearth", {0.8f, 1.4f, 2.0f}, hearth + Vec3{0, 0.7f, 0}, stone);
  prop(e, "Fire", PrimitiveType::Cone, {0.6f, 0.6f, 0.6f}, hearth + Vec3{-0.45f, 0.35f, 0}, paint("fire", {1, 0.45f, 0.1f, 1}, {1, 0.35f, 0.05f, 1}));
  block(e, "Chimney breast", {0.6f, h - 1.4f, 1.4f}, hearth + Vec3{0.1f, 1.4f + (h - 1.4f) / 2, 0}, stone);
  // A cat asleep on the rug before the fire.
  const auto fur = paint("cat", {0.85f, 0.55f, 0.25f, 1});
  prop(e, "Rug", PrimitiveType::Cylinder, {1.8f, 0.03f, 1.4f}, hearth + Vec3{-1.6f, 0.015f, 0}, paint("cottage rug", {0.55f, 0.20f, 0.25f, 1}));
  prop(e, "Cat", PrimitiveType::Sphere, {0.55f, 0.3f, 0.4f}, hearth + Vec3{-1.5f, 0.15f, 0}, fur);
  prop(e, "Cat head", PrimitiveType::Sphere, {0.22f, 0.2f, 0.22f}, hearth + Vec3{-1.5f, 0.22f, 0.28f}, fur);
}

}  // namespace

void buildHouseInteriorsScene(eng::Engine& e) {
  // The scene's own placement of the player, for a start without the
  // manager: inside the mansion's door (the manager moves it on arrival).
  const world::Screen screen = world::openScene(e, kIndoorLook, kMansion + Vec3{0, 0, -4.5f}, "Inside", false);
  mansion(e, screen.doorFade);
  mediumHouse(e, screen.doorFade);
  cottage(e, screen.doorFade);
}

}  // namespace content

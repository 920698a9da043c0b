/*
 * Holds the fixed cast of characters as data and feeds it to buildHumanoid. Each list or
 * description is built on the first call of its accessor, in a function-local static, and handed
 * out by reference, so callers share one copy that stays in place until the program exits. From
 * there a description takes one of two paths: buildSoldier looks a name up and builds at once,
 * while registerCharacterTemplates wraps each description in a callback that builds when its
 * template is used.
 */
#include "content/HumanoidCast.h"

#include "engine/core/Templates.h"

namespace content {
namespace {

using eng::Color;

// The skin comes last so that a row of the table can leave it out and take the default.
HumanoidDescription soldier(const char* name, Color top, Color bottom, Color gear, Color accent, Headgear head,
                            Weapon weapon, Color skin = {0.87f, 0.70f, 0.56f, 1}) {
  HumanoidDescription d;
  d.name = name;
  // Filled by position in the member order of ColourScheme: skin, top, bottom, boots, gear,
  // accent. All are colours, so reordering the struct would still compile and swap them silently.
  // The boots are the same for every soldier.
  d.colours = {skin, top, bottom, {0.16f, 0.13f, 0.11f, 1}, gear, accent};
  d.headgear = head;
  d.weapon = weapon;
  return d;
}

}  // namespace

const std::vector<HumanoidDescription>& soldierDescriptions() {
  static const std::vector<HumanoidDescription> soldiers = {
      soldier("gunner", {0.36f, 0.40f, 0.24f, 1}, {0.30f, 0.33f, 0.20f, 1}, {0.25f, 0.28f, 0.17f, 1},
              {0.85f, 0.70f, 0.25f, 1}, Headgear::Helmet, Weapon::MachineGun),
      soldier("engineer", {0.55f, 0.52f, 0.45f, 1}, {0.32f, 0.32f, 0.34f, 1}, {0.92f, 0.52f, 0.12f, 1},
              {0.95f, 0.80f, 0.15f, 1}, Headgear::Cap, Weapon::Shotgun, {0.62f, 0.45f, 0.33f, 1}),
      soldier("flammer", {0.48f, 0.30f, 0.20f, 1}, {0.28f, 0.22f, 0.18f, 1}, {0.22f, 0.22f, 0.22f, 1},
              {0.80f, 0.20f, 0.10f, 1}, Headgear::GasMask, Weapon::Flamethrower),
      soldier("infantry", {0.30f, 0.45f, 0.30f, 1}, {0.26f, 0.36f, 0.25f, 1}, {0.22f, 0.32f, 0.22f, 1},
              {0.70f, 0.70f, 0.70f, 1}, Headgear::Helmet, Weapon::Rifle, {0.76f, 0.58f, 0.45f, 1}),
      soldier("medic", {0.88f, 0.88f, 0.86f, 1}, {0.40f, 0.44f, 0.40f, 1}, {0.82f, 0.14f, 0.14f, 1},
              {0.85f, 0.10f, 0.10f, 1}, Headgear::Cap, Weapon::Carbine),
      soldier("officer", {0.18f, 0.22f, 0.38f, 1}, {0.15f, 0.17f, 0.28f, 1}, {0.10f, 0.10f, 0.12f, 1},
              {0.95f, 0.78f, 0.25f, 1}, Headgear::Beret, Weapon::Carbine, {0.55f, 0.38f, 0.28f, 1}),
      soldier("scout", {0.70f, 0.60f, 0.42f, 1}, {0.55f, 0.46f, 0.32f, 1}, {0.42f, 0.34f, 0.22f, 1},
              {0.20f, 0.55f, 0.60f, 1}, Headgear::Bandana, Weapon::Carbine),
      soldier("sniper", {0.20f, 0.28f, 0.18f, 1}, {0.18f, 0.22f, 0.15f, 1}, {0.26f, 0.34f, 0.20f, 1},
              {0.45f, 0.50f, 0.25f, 1}, Headgear::Hood, Weapon::SniperRifle),
  };
  return soldiers;
}

// Linear search for an exact, case-sensitive match. The pointer leads into the static list, so the
// caller must not delete it.
const HumanoidDescription* findSoldier(const std::string& name) {
  for (const HumanoidDescription& d : soldierDescriptions())
    if (d.name == name) return &d;
  return nullptr;
}

const HumanoidDescription& robotDescription() {
  static const HumanoidDescription robot = [] {
    HumanoidDescription d;
    d.name = "robot";
    d.robot = true;
    d.colours = {{0.6f, 0.6f, 0.6f, 1}, {0.55f, 0.58f, 0.62f, 1}, {0.30f, 0.32f, 0.36f, 1},
                 {0.20f, 0.20f, 0.22f, 1}, {0.42f, 0.44f, 0.48f, 1}, {1.0f, 0.25f, 0.15f, 1}};
    // The weapon keeps its default, None, so the robot has no gun to grip.
    d.headgear = Headgear::RobotDome;
    return d;
  }();
  return robot;
}

const std::vector<PreviewCharacter>& previewCharacters() {
  static const std::vector<PreviewCharacter> cast = [] {
    auto warrior = [](const char* name, Weapon w, Color top, Color gear, Headgear head) {
      HumanoidDescription d;
      // The description's name gets a prefix ("preview_Axe"), while PreviewCharacter::name stays
      // bare ("Axe"); template names are made from the bare one.
      d.name = std::string("preview_") + name;
      d.colours.top = top;
      // Trousers are the top darkened to 70 per cent, with alpha kept at 1: the axe bearer's red
      // of 0.55 becomes 0.385. Skin, boots and accent stay at the ColourScheme defaults.
      d.colours.bottom = {top.r * 0.7f, top.g * 0.7f, top.b * 0.7f, 1};
      d.colours.gear = gear;
      d.headgear = head;
      d.weapon = w;
      return PreviewCharacter{name, d};
    };
    return std::vector<PreviewCharacter>{
        warrior("Axe", Weapon::Axe, {0.55f, 0.25f, 0.18f, 1}, {0.35f, 0.25f, 0.15f, 1}, Headgear::Bandana),
        warrior("Spear", Weapon::Spear, {0.30f, 0.40f, 0.55f, 1}, {0.60f, 0.62f, 0.66f, 1}, Headgear::Helmet),
        warrior("Spear_Shield", Weapon::SpearAndShield, {0.45f, 0.20f, 0.40f, 1}, {0.70f, 0.55f, 0.20f, 1},
                Headgear::Helmet),
        warrior("Sword_Shield", Weapon::SwordAndShield, {0.25f, 0.45f, 0.30f, 1}, {0.55f, 0.20f, 0.15f, 1},
                Headgear::Helmet),
        warrior("Weaponless", Weapon::None, {0.60f, 0.55f, 0.40f, 1}, {0.40f, 0.35f, 0.25f, 1}, Headgear::None),
    };
  }();
  return cast;
}

bool buildSoldier(eng::SceneObject& root, const std::string& name) {
  const HumanoidDescription* d = findSoldier(name);
  if (!d) return false;
  buildHumanoid(root, *d, HumanoidKind::Soldier);
  return true;
}

void registerCharacterTemplates() {
  static bool done = false;
  if (done) return;
  done = true;
  eng::TemplateLibrary& lib = eng::templates();
  // The callback captures its own copy of the description, as the preview ones below do; the
  // robot's captures nothing and asks robotDescription when it runs.
  for (const HumanoidDescription& d : soldierDescriptions())
    lib.add("Soldier_" + d.name, [d](eng::SceneObject& root) { buildHumanoid(root, d, HumanoidKind::Soldier); });
  lib.add("Robot", [](eng::SceneObject& root) { buildHumanoid(root, robotDescription(), HumanoidKind::Robot); });
  for (const PreviewCharacter& p : previewCharacters())
    lib.add("Preview_" + p.name, [d = p.description](eng::SceneObject& root) {
      buildHumanoid(root, d, HumanoidKind::Preview);
    });
}

}  // namespace content

/*
 * Registers the builders for the arena's enemies, wrecks, weapons and coin under names that other
 * code instantiates. Each row of the enemy table yields two templates, the living robot and its
 * wreck, and the robot knows the wreck only by name. The weapons are plain shapes, while the coin
 * also carries its collider, body and script. Registration has to happen before the first
 * instantiate; calling it again changes nothing.
 */
#include "content/ArenaTemplates.h"

#include <string>

#include "content/GreyboxKit.h"
#include "content/Humanoid.h"
#include "content/HumanoidCast.h"
#include "engine/anim/Animator.h"
#include "engine/character/CharacterMotor.h"
#include "engine/character/NavMotor.h"
#include "engine/core/Engine.h"
#include "engine/core/Templates.h"
#include "engine/nav/AICharacterControl.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "play/Health.h"
#include "play/RobotAttack.h"
#include "play/RobotReactions.h"
#include "progress/ArenaHunter.h"
#include "progress/Coins.h"

namespace content {
namespace {

namespace gb = greybox;
using eng::Color;
using eng::PrimitiveType;
using eng::Vec3;

// One enemy kind's figures. The name serves both as the template's name and as the stem of its
// wreck's name.
struct EnemyKind {
  const char* name;
  HumanoidDescription look;
  int health;
  int damage;
  float speed;   // units per second: the robot runs at 4.2, walks at 1.5
  float windUp;  // seconds in reach before the first blow
};

// Starts from the common robot and changes only its name and colours, so the kinds share one
// build. Top and gear get the same body colour.
HumanoidDescription robotLook(const char* name, Color body, Color dark, Color eyes) {
  HumanoidDescription d = robotDescription();
  d.name = name;
  d.colours.top = body;
  d.colours.gear = body;
  d.colours.bottom = dark;
  d.colours.accent = eyes;
  return d;
}

// The kinds trade speed for strength: the runner has 30 health and hits for 6 at speed 4.2, the
// brute 120 and 18 at 2.4. The registered builders refer to these rows, so the table must live as
// long as the program.
const EnemyKind kKinds[] = {
    {kArenaRobot, robotLook("arena_robot", {0.55f, 0.58f, 0.62f, 1}, {0.30f, 0.32f, 0.36f, 1}, {1.0f, 0.25f, 0.15f, 1}),
     50, 10, 3.2f, 0.4f},
    {kArenaRunner, robotLook("arena_runner", {0.90f, 0.62f, 0.20f, 1}, {0.42f, 0.30f, 0.16f, 1}, {1.0f, 0.9f, 0.2f, 1}),
     30, 6, 4.2f, 0.3f},
    {kArenaBrute, robotLook("arena_brute", {0.46f, 0.16f, 0.16f, 1}, {0.20f, 0.10f, 0.10f, 1}, {0.3f, 1.0f, 0.4f, 1}),
     120, 18, 2.4f, 0.6f},
};

// Used both to register the wreck and to tell the robot which one to leave, so the two names can't
// differ.
std::string wreckOf(const char* kind) { return std::string(kind) + "_Wreck"; }

void buildEnemy(eng::SceneObject& root, const EnemyKind& k) {
  root.setTag("Enemy1");
  root.setLayer(kEnemyLayer);
  // The look is the same one its wreck is built from, so the fallen robot matches the living one.
  buildHumanoid(root, k.look, HumanoidKind::Robot).applyRootMotion = true;
  // Created before the hunt's parts, because moveWithMotor below needs a motor to connect to.
  auto& motor = root.addComponent<eng::CharacterMotor>();
  root.addComponent<Health>().maxHealth = k.health;
  root.addComponent<RobotReactions>().wreck = wreckOf(k.name);
  auto& attack = root.addComponent<RobotAttack>();
  attack.damage = k.damage;
  attack.windUp = k.windUp;
  // The hunt over the navigation mesh, walked on the motor.
  auto& agent = root.addComponent<eng::NavMeshAgent>();
  // Speed varies by kind, but radius and height don't: the arena's navigation mesh is built for
  // 0.4 and 1.8, and a wider robot would be led too close to walls and cover.
  agent.speed = k.speed;
  agent.radius = 0.4f;
  agent.height = 1.8f;
  agent.stoppingDistance = 1.1f;  // within striking reach
  eng::moveWithMotor(root.addComponent<eng::AICharacterControl>(), motor);
  root.addComponent<ArenaHunter>();
}

// A robot playing its fall, without colliders, tag or scripts of its own.
void buildWreck(eng::SceneObject& root, const EnemyKind& k) {
  // The trigger is set while the wreck is built, so the fall begins as soon as its animator runs.
  buildHumanoid(root, k.look, HumanoidKind::Robot).setTrigger("Die");
}

// The weapons are laid out along their own y axis (the barrel up y, the
// sights towards -z), so that turned by the table's 90 degrees about x they
// lie flat with the barrel along the table.
void addGunPart(eng::SceneObject& root, const char* name, PrimitiveType type, Vec3 size, Vec3 centre,
                const eng::MaterialHandle& m) {
  gb::addPart(root, name, gb::piece({type, size, centre}, m, 12));
}

// From stock to muzzle the rifle runs from y = -0.52 to 0.67. The parts meet or overlap slightly,
// as stock and body do by 0.01, so no gap shows. The magazine sits towards +z, the side away from
// the sights.
void buildRifle(eng::SceneObject& root) {
  const auto metal = gb::paint("Arena/gun metal", {0.20f, 0.21f, 0.23f, 1});
  const auto wood = gb::paint("Arena/gun wood", {0.45f, 0.30f, 0.17f, 1});
  addGunPart(root, "Stock", PrimitiveType::Box, {0.08f, 0.32f, 0.14f}, {0, -0.36f, 0.02f}, wood);
  addGunPart(root, "Body", PrimitiveType::Box, {0.08f, 0.42f, 0.12f}, {0, 0, 0}, metal);
  addGunPart(root, "Barrel", PrimitiveType::Cylinder, {0.04f, 0.46f, 0.04f}, {0, 0.44f, -0.02f}, metal);
  addGunPart(root, "Magazine", PrimitiveType::Box, {0.06f, 0.10f, 0.16f}, {0, 0.05f, 0.12f}, metal);
}

void buildShotgun(eng::SceneObject& root) {
  // The same name and colour as the rifle's metal; the wood has a name of its own because its
  // colour differs.
  const auto metal = gb::paint("Arena/gun metal", {0.20f, 0.21f, 0.23f, 1});
  const auto wood = gb::paint("Arena/gun red wood", {0.52f, 0.22f, 0.14f, 1});
  addGunPart(root, "Stock", PrimitiveType::Box, {0.08f, 0.34f, 0.15f}, {0, -0.34f, 0.02f}, wood);
  addGunPart(root, "Body", PrimitiveType::Box, {0.09f, 0.28f, 0.11f}, {0, -0.04f, 0}, metal);
  addGunPart(root, "Barrel", PrimitiveType::Cylinder, {0.06f, 0.56f, 0.06f}, {0, 0.38f, -0.02f}, metal);
  addGunPart(root, "Pump", PrimitiveType::Cylinder, {0.07f, 0.18f, 0.07f}, {0, 0.30f, 0.05f}, wood);
}

void buildLauncher(eng::SceneObject& root) {
  const auto green = gb::paint("Arena/launcher", {0.28f, 0.36f, 0.22f, 1});
  const auto metal = gb::paint("Arena/gun metal", {0.20f, 0.21f, 0.23f, 1});
  // The tube's radius is 0.08: the sight, 0.08 deep around z = -0.12, just touches it, and the
  // grip on the other side sinks in by 0.02.
  addGunPart(root, "Tube", PrimitiveType::Cylinder, {0.16f, 1.0f, 0.16f}, {0, 0.1f, 0}, green);
  addGunPart(root, "Grip", PrimitiveType::Box, {0.06f, 0.10f, 0.16f}, {0, -0.05f, 0.14f}, metal);
  addGunPart(root, "Sight", PrimitiveType::Box, {0.05f, 0.12f, 0.08f}, {0, 0.15f, -0.12f}, metal);
}

void buildCoin(eng::SceneObject& root) {
  root.setTag("coin");
  // This layer is the one the arena scene sets to ignore the enemies' layer.
  root.setLayer(kCoinLayer);
  const auto gold = gb::paint("Arena/coin", {1.0f, 0.80f, 0.20f, 1}, {0.45f, 0.32f, 0.05f, 1});
  eng::SceneObject& disc = gb::addPart(root, "Disc", gb::piece({PrimitiveType::Cylinder, {0.6f, 0.08f, 0.6f}, {}}, gold, 16));
  disc.transform().setLocalEulerAngles({90, 0, 0});  // standing on its rim
  // The sphere's radius of 0.45 is larger than the disc's 0.3, so a coin is reached a little
  // before the player touches the visible disc.
  root.addComponent<eng::SphereCollider>(Vec3{}, 0.45f);
  // A kinematic body: the coin is no part of the walkable ground, and its
  // spin moves it without being pushed.
  root.addComponent<eng::Rigidbody>().setKinematic(true);
  root.addComponent<Coin>();
}

}  // namespace

void registerArenaTemplates() {
  eng::TemplateLibrary& lib = eng::templates();
  // The coin is registered last, so finding it means that all the others are there too. Keep it
  // last if templates are added.
  if (lib.has(kArenaCoin)) return;
  registerCharacterTemplates();
  eng::layers::setLayerName(kEnemyLayer, "Enemy");
  eng::layers::setLayerName(kCoinLayer, "Coin");
  for (const EnemyKind& k : kKinds) {
    // Capturing the row by reference is sound because kKinds has static storage and outlasts this
    // call.
    lib.add(k.name, [&k](eng::SceneObject& root) { buildEnemy(root, k); });
    lib.add(wreckOf(k.name), [&k](eng::SceneObject& root) { buildWreck(root, k); });
  }
  lib.add(kArenaRifle, buildRifle);
  lib.add(kArenaShotgun, buildShotgun);
  lib.add(kArenaLauncher, buildLauncher);
  lib.add(kArenaCoin, buildCoin);
}

}  // namespace content

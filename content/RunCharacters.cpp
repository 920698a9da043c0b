/*
 * Assembles the characters of a run from greybox bodies and gameplay components, and registers
 * their builders in the template library. The builders refer to other templates by name: the
 * shooter controller is given "HitSpark" and the robot's reactions "RobotWreck", so those names
 * must match the registered ones. Parts are looked up by name in a finished body, which is why the
 * body is built before the components are wired to it. The camera is made separately, for a player
 * that already exists.
 */
#include "content/RunCharacters.h"

#include <string>

#include "content/GreyboxKit.h"
#include "content/HumanoidCast.h"
#include "play/GunGrip.h"
#include "engine/anim/Animator.h"
#include "engine/character/CharacterMotor.h"
#include "engine/character/FollowCameraRig.h"
#include "engine/character/NavMotor.h"
#include "engine/core/Engine.h"
#include "engine/core/Templates.h"
#include "engine/nav/AICharacterControl.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "engine/settings/Settings.h"
#include "play/CharacterController.h"
#include "play/CharacterIKHandler.h"
#include "play/Health.h"
#include "play/PlayerVitals.h"
#include "play/PointerAim.h"
#include "play/RobotAttack.h"
#include "play/RobotReactions.h"

namespace content {
namespace {

using eng::Vec3;

// Gives an empty reference when the body has no part of that name, so a missing part does not lead
// to a null dereference here.
eng::Ref<eng::SceneObject> part(eng::SceneObject& root, const char* name) {
  eng::Transform* t = root.transform().find(name);
  return t ? eng::Ref<eng::SceneObject>(t->sceneObject()) : eng::Ref<eng::SceneObject>();
}

// The settings are read only while they are open. A stored name that findSoldier does not know
// falls back to the infantryman, so buildSoldier gets either a known name or that default.
std::string chosenSoldier() {
  const std::string stored = eng::settingsOpen() ? eng::settings().getString("CurrentSelectedCharacter") : "";
  return findSoldier(stored) ? stored : "infantry";
}

void buildPlayer(eng::SceneObject& root) {
  root.setTag("Player");
  root.setLayer(eng::layers::IgnoreRaycast);
  // Must come before the part lookups below, which search the children this call creates.
  buildSoldier(root, chosenSoldier());
  // The aim and look IK holds the gun instead of the humanoid's own grip.
  if (auto* grip = root.getComponent<GunGrip>()) grip->setEnabled(false);
  root.addComponent<eng::CharacterMotor>();

  auto& shooter = root.addComponent<CharacterController>();
  shooter.muzzleFlash = part(root, "MuzzleFlash");
  shooter.gunHolder = part(root, "GunHolder");
  shooter.barrel = part(root, "Barrel");
  shooter.hitEffect = "HitSpark";

  // A child of the player, so this point 1.5 above the root follows it; the IK handler gets it as
  // a reference.
  eng::SceneObject& look = root.engine().createObject("LookReference", &root.transform());
  look.transform().setLocalPosition({0, 1.5f, 0});
  auto& ik = root.addComponent<CharacterIKHandler>();
  ik.rightShoulderBone = part(root, "RightShoulder");
  ik.rightShoulderTarget = part(root, "AimPivot");
  ik.rightHandTarget = part(root, "RightHandTarget");
  ik.leftHandTarget = part(root, "LeftHandTarget");
  ik.rightElbowTarget = part(root, "RightElbowTarget");
  ik.leftElbowTarget = part(root, "LeftElbowTarget");
  ik.fpsController = &look;

  root.addComponent<PointerAim>().aimFrom = &root;
  root.addComponent<PlayerVitals>();
}

void buildRobot(eng::SceneObject& root) {
  root.setTag("Enemy1");
  // The flag is set on what buildHumanoid returns, the same object whose "Die" trigger the wreck
  // uses.
  buildHumanoid(root, robotDescription(), HumanoidKind::Robot).applyRootMotion = true;
  auto& motor = root.addComponent<eng::CharacterMotor>();
  auto& agent = root.addComponent<eng::NavMeshAgent>();
  agent.speed = 2.8f;  // a jog: the player can outrun them
  agent.radius = 0.45f;
  agent.height = 1.8f;
  agent.stoppingDistance = 1.2f;  // within striking reach
  // The motor is passed in by reference, so it has to be added before the control.
  eng::moveWithMotor(root.addComponent<eng::AICharacterControl>(), motor);
  root.addComponent<Health>();
  root.addComponent<RobotAttack>();
  root.addComponent<RobotReactions>().wreck = "RobotWreck";
}

// The same body as the robot's, but without motor, agent, Health or attack: it only plays its
// fall.
void buildWreck(eng::SceneObject& root) {
  buildHumanoid(root, robotDescription(), HumanoidKind::Robot).setTrigger("Die");
}

}  // namespace

void registerRunTemplates() {
  eng::TemplateLibrary& lib = eng::templates();
  // "Player" stands for the whole set, so a repeated call returns without registering anything
  // twice.
  if (lib.has("Player")) return;
  lib.add("Player", buildPlayer);
  lib.add("RunRobot", buildRobot);
  lib.add("RobotWreck", buildWreck);

  // Flattened along z and moved 0.03 forward: 0.05 thick, it reaches from 0.005 to 0.055 and stays
  // just in front of the origin.
  const greybox::Piece spark = greybox::piece({eng::PrimitiveType::Sphere, {0.22f, 0.22f, 0.05f}, {0, 0, 0.03f}},
                                              greybox::paint("Hit Spark", {1, 0.85f, 0.4f, 1}, {1, 0.6f, 0.2f, 1}));
  // The piece is captured by copy because the stored builder outlives this function's local
  // variable.
  lib.add("HitSpark", [spark](eng::SceneObject& root) { greybox::addMesh(root, spark); });

}

eng::FollowCameraRig& addFollowCamera(eng::Engine& engine, eng::SceneObject& player) {
  auto& camObj = engine.createObject("Main Camera");
  camObj.setTag("MainCamera");
  auto& cam = camObj.addComponent<eng::Camera>();
  cam.fieldOfView = 55;
  cam.nearClipPlane = 0.1f;
  cam.farClipPlane = 160;  // the fog has hidden everything by then
  auto& rig = camObj.addComponent<eng::FollowCameraRig>();
  rig.target = &player;
  rig.turnSpeed = 5;
  rig.distance = 4.2f;
  rig.height = 1.8f;
  rig.pitch = 22;
  rig.sideOffset = 0.7f;
  // A player without the shooter controller still gets a working camera; only this link back to
  // the rig is left out.
  if (auto* shooter = player.getComponent<CharacterController>()) shooter->camScript = &rig;
  return rig;
}

}  // namespace content

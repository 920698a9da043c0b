// The Playground: a yard to try the characters in. The player is a greybox
// soldier on the character motor under the follow camera; around it stand
// a ramp and a flight of steps up to platforms, crates to push, a pad that
// lights while something stands on it, robots that walk after the player
// over the navigation mesh, the eight soldiers and the weapon preview's
// characters on show, and a dressed level beside the yard.
//
// Controls: W/A/S/D, a gamepad's left stick or the left on-screen stick to
// move (Left Shift walks); a drag with the right mouse button, the right
// stick or the right on-screen stick to look; Space / A / the Jump button to
// jump, C / B / the Crouch button to crouch; Escape opens the pause menu.
#include "content/PlaygroundScene.h"

#include <cmath>
#include <string>

#include "content/GameTheme.h"
#include "content/GreyboxKit.h"
#include "content/HumanoidCast.h"
#include "play/GunGrip.h"
#include "content/LevelSceneKit.h"
#include "content/SceneLight.h"
#include "engine/anim/Animator.h"
#include "engine/character/CharacterMotor.h"
#include "engine/character/FollowCameraRig.h"
#include "engine/character/NavMotor.h"
#include "engine/core/Engine.h"
#include "engine/nav/AICharacterControl.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "generation/LevelBuilder_01.h"
#include "generation/LevelManager.h"
#include "play/MotorUserControl.h"
#include "play/TriggerLight.h"

namespace content {
namespace {

using eng::Color;
using eng::Vec3;

constexpr float kDegToRad = 3.14159265f / 180.0f;

// Starts the level beside the yard when the scene starts, and keeps the
// navigation mesh over the yard (and, once it is dressed, the level too).
class LevelAndNavigation : public eng::Behaviour {
 public:
  eng::Ref<LevelManager> manager;
  eng::Ref<eng::NavMeshSurface> surface;
  int seed = 3;

  void start() override {
    buildOver({-31, -1, -31}, {31, 4, 31});
    if (!manager) return;
    eng::Ref<LevelAndNavigation> self(this);
    manager->onLevelGenerationComplete.addListener([self] {
      if (self) self->levelDressed();
    });
    manager->seed = seed;
    manager->SetupLevel();
  }

 private:
  void levelDressed() {
    const LevelManager& lm = *manager;
    const Vec3 o = lm.transform().position();
    const float w = static_cast<float>(lm.xSize) * lm.tileSizeX, d = static_cast<float>(lm.ySize) * lm.tileSizeY;
    buildOver({-31, -1, std::min(-31.0f, o.z - lm.tileSizeY)},
              {std::max(31.0f, o.x + w), 6, std::max(31.0f, o.z + d)});
  }
  void buildOver(Vec3 lo, Vec3 hi) {
    if (!surface) return;
    surface->center = (lo + hi) * 0.5f;
    surface->size = hi - lo;
    surface->buildNavMesh();
  }
};

// A box of the yard: a mesh and a static collider, its centre at `centre`.
eng::SceneObject& block(eng::Engine& e, const std::string& name, Vec3 size, Vec3 centre, const eng::MaterialHandle& m,
                        Vec3 euler = {}) {
  eng::SceneObject& o = e.createObject(name);
  o.transform().setPosition(centre);
  o.transform().setEulerAngles(euler);
  greybox::addMesh(o, greybox::piece({eng::PrimitiveType::Box, size, {}}, m));
  o.addComponent<eng::BoxCollider>(Vec3{}, size);
  o.setStatic(true);
  return o;
}

void buildYard(eng::Engine& e) {
  const auto ground = greybox::paint("Playground/ground", {0.50f, 0.53f, 0.50f, 1});
  const auto stone = greybox::paint("Playground/stone", {0.62f, 0.60f, 0.56f, 1});
  const auto ramp = greybox::paint("Playground/ramp", {0.42f, 0.52f, 0.66f, 1});
  const auto trim = greybox::paint("Playground/trim", {0.32f, 0.33f, 0.36f, 1});
  block(e, "Ground", {60, 1, 60}, {0, -0.5f, 0}, ground);
  // Low walls round three sides; the fourth opens onto the level.
  block(e, "Wall North", {60, 1, 0.6f}, {0, 0.5f, 30}, trim);
  block(e, "Wall South", {60, 1, 0.6f}, {0, 0.5f, -30}, trim);
  block(e, "Wall West", {0.6f, 1, 60}, {-30, 0.5f, 0}, trim);

  // A ramp up to a platform 1.5 high on the right.
  const float rise = 1.5f, run = 6, slope = std::atan2(rise, run);
  const float length = std::sqrt(rise * rise + run * run) + 0.4f, thick = 0.3f;
  const Vec3 normal{0, std::cos(slope), -std::sin(slope)};
  block(e, "Ramp", {3, thick, length}, Vec3{10, rise * 0.5f, 5} - normal * (thick * 0.5f), ramp,
        {-slope / kDegToRad, 0, 0});
  block(e, "Ramp Platform", {4, rise, 6}, {10, rise * 0.5f, 11}, stone);

  // Six steps of 0.25 up to a platform on the left.
  for (int i = 0; i < 6; ++i) {
    const float h = 0.25f * static_cast<float>(i + 1);
    block(e, "Step " + std::to_string(i + 1), {3, h, 0.5f}, {-10, h * 0.5f, 2.25f + 0.5f * static_cast<float>(i)}, stone);
  }
  block(e, "Step Platform", {4, 1.5f, 4}, {-10, 0.75f, 7}, stone);

  // Crates to push about.
  const auto crate = greybox::paint("Playground/crate", {0.88f, 0.52f, 0.18f, 1});
  const Vec3 crates[] = {{-4, 0.5f, 5}, {-5.2f, 0.5f, 5.4f}, {-4.6f, 1.5f, 5.2f}, {4, 0.5f, 4}, {5, 0.4f, 3}};
  for (std::size_t i = 0; i < std::size(crates); ++i) {
    const float s = i == 4 ? 0.8f : 1.0f;
    eng::SceneObject& c = e.createObject("Crate " + std::to_string(i + 1));
    c.transform().setPosition(crates[i]);
    greybox::addMesh(c, greybox::piece({eng::PrimitiveType::Box, {s, s, s}, {}}, crate));
    c.addComponent<eng::BoxCollider>(Vec3{}, Vec3{s, s, s});
    c.addComponent<eng::Rigidbody>().setMass(15 * s * s * s);
  }

  // A pad that lights while something stands on it.
  eng::SceneObject& pad = e.createObject("Light Pad");
  pad.transform().setPosition({0, 0, 9});
  // The plate has a material of its own: lighting it changes its colour.
  eng::SceneObject& plate =
      greybox::addPart(pad, "Plate",
                       greybox::piece({eng::PrimitiveType::Box, {3, 0.06f, 3}, {0, 0.03f, 0}},
                                      eng::Material::create({0.25f, 0.25f, 0.3f, 1}, {0, 0, 0, 1}, "Playground/pad")));
  pad.addComponent<eng::BoxCollider>(Vec3{0, 1, 0}, Vec3{3, 2, 3}, true);
  auto& light = pad.addComponent<TriggerLight>();
  light.lamp = plate.getComponent<eng::MeshRenderer>();
}

// The characters on show: the eight soldiers on a plinth, the weapon
// preview's five beside them, each playing something.
void buildShowcase(eng::Engine& e) {
  block(e, "Plinth", {18, 0.3f, 2.2f}, {0, 0.15f, 22}, greybox::paint("Playground/plinth", {0.36f, 0.34f, 0.32f, 1}));
  int i = 0;
  for (const HumanoidDescription& d : soldierDescriptions()) {
    eng::SceneObject& s = e.createObject("Soldier " + d.name);
    s.transform().setPosition({-7.0f + 2.0f * static_cast<float>(i++), 0.3f, 22});
    s.transform().setEulerAngles({0, 180, 0});
    buildHumanoid(s, d, HumanoidKind::Soldier);
  }
  const char* moves[] = {"Run", "Threaten", "Walk", "Atack_0", "LookInStumik"};
  int j = 0;
  for (const PreviewCharacter& p : previewCharacters()) {
    eng::SceneObject& c = e.createObject("Preview " + p.name);
    c.transform().setPosition({-20.0f + 2.5f * static_cast<float>(j), 0, 18});
    c.transform().setEulerAngles({0, 150, 0});
    buildHumanoid(c, p.description, HumanoidKind::Preview).setTrigger(moves[j++]);
  }
}

eng::SceneObject& buildPlayer(eng::Engine& e) {
  eng::SceneObject& player = e.createObject("Player");
  player.setTag("Player");
  buildSoldier(player, "infantry");
  auto& animator = *player.getComponent<eng::Animator>();
  animator.applyRootMotion = true;
  player.addComponent<eng::CharacterMotor>();
  player.addComponent<MotorUserControl>();
  return player;
}

// Robots that walk after the player over the navigation mesh, on their
// motors, with the locomotion the player has.
void buildRobots(eng::Engine& e, eng::SceneObject& player) {
  const Vec3 at[] = {{7, 0, 16}, {-6, 0, 15}, {1, 0, 18}};
  int i = 0;
  for (const Vec3& p : at) {
    eng::SceneObject& r = e.createObject("Robot " + std::to_string(++i));
    r.transform().setPosition(p);
    r.transform().setEulerAngles({0, 180, 0});
    buildHumanoid(r, robotDescription(), HumanoidKind::Robot).applyRootMotion = true;
    auto& motor = r.addComponent<eng::CharacterMotor>();
    auto& agent = r.addComponent<eng::NavMeshAgent>();
    agent.speed = 2.6f;
    agent.radius = 0.45f;
    agent.height = 1.9f;
    agent.stoppingDistance = 1.6f + 0.6f * static_cast<float>(i);
    auto& ai = r.addComponent<eng::AICharacterControl>();
    eng::moveWithMotor(ai, motor);
    ai.setTarget(player.transform());
  }
}

void buildControls(eng::Engine& e, MotorUserControl& control) {
  eng::Canvas& canvas = eng::ui::makeCanvas(e, "Controls", {1280, 720});
  eng::ui::makeStick(canvas.sceneObject(), "Move Stick", {-500, -220}, {220, 220});
  eng::ui::makeStick(canvas.sceneObject(), "Look Stick", {500, -220}, {220, 220}, "Mouse X", "Mouse Y");
  eng::Ref<MotorUserControl> ref(&control);
  eng::ui::makeButton(canvas.sceneObject(), "Jump", "Jump", {300, -290}, {130, 64}).onClick.addListener([ref] {
    if (ref) ref->jump();
  });
  eng::ui::makeButton(canvas.sceneObject(), "Crouch", "Crouch", {300, -210}, {130, 52}).onClick.addListener([ref] {
    if (ref) ref->toggleCrouch();
  });
  eng::Text& help = eng::ui::makeText(
      canvas.sceneObject(), "Help",
      "WASD / left stick: move   Shift: walk   right drag / right stick: look   Space / A: jump   C / B: crouch",
      {-130, 335}, {1000, 30});
  help.fontSize = 16;
  help.color = {0.08f, 0.1f, 0.14f, 1};
}

void buildLevel(eng::Engine& e) {
  eng::SceneObject& levelObj = e.createObject("LevelManager");
  levelObj.transform().setPosition({48, 0, -20});
  auto& manager = levelObj.addComponent<LevelManager>();
  manager.numberOfRooms = 8;  // a small level, to look into from the yard
  levelObj.addComponent<LevelBuilder_01>();
  manager.levelTheme = loadGameThemeOrLog("greybox_3d");
  eng::SceneObject& nav = e.createObject("Navigation");
  auto& surface = nav.addComponent<eng::NavMeshSurface>();
  surface.settings.agentRadius = 0.45f;
  surface.settings.agentHeight = 1.9f;
  surface.settings.stepHeight = 0.35f;
  auto& starter = e.createObject("Level Start").addComponent<LevelAndNavigation>();
  starter.manager = &manager;
  starter.surface = &surface;
}

}  // namespace

void buildPlaygroundScene(eng::Engine& engine) {
  const Color sky{0.60f, 0.68f, 0.78f, 1};
  addSceneLight(engine, {.sky = sky, .ambient = {0.45f, 0.47f, 0.52f, 1}, .sun = {1, 0.96f, 0.88f, 1},
                         .sunIntensity = 1.0f, .sunEuler = {50, -35, 0}, .fogStart = 60, .fogEnd = 260});

  buildYard(engine);
  buildShowcase(engine);
  eng::SceneObject& player = buildPlayer(engine);
  buildRobots(engine, player);
  buildLevel(engine);

  auto& camObj = engine.createObject("Main Camera");
  camObj.setTag("MainCamera");
  auto& cam = camObj.addComponent<eng::Camera>();
  cam.fieldOfView = 50;
  cam.nearClipPlane = 0.1f;
  cam.farClipPlane = 600;
  cam.backgroundColor = sky;
  auto& rig = camObj.addComponent<eng::FollowCameraRig>();
  rig.target = &player;
  rig.turnSpeed = 5;
  rig.distance = 2.8f;
  rig.height = 1.75f;
  rig.pitch = 18;
  rig.sideOffset = 1.0f;  // over the right shoulder, where the gun is

  buildControls(engine, *player.getComponent<MotorUserControl>());
  // The way back to the menu.
  addPauseMenu(engine);
}

}  // namespace content

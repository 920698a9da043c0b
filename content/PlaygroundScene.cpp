// The Playground: a floor with the characters lined up, the soldier in front.
#include "content/PlaygroundScene.h"

#include <string>

#include "content/LevelSceneKit.h"
#include "content/HumanoidCast.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "content/GreyboxKit.h"

namespace content {

void buildPlaygroundScene(eng::Engine& engine) {
  const eng::Color sky{0.60f, 0.68f, 0.78f, 1};
  auto& env = engine.createObject("Render Settings").addComponent<eng::RenderSettings>();
  env.environment.ambientLight = {0.45f, 0.47f, 0.52f, 1};
  env.environment.fog = true;
  env.environment.fogColor = sky;
  env.environment.fogStartDistance = 40;
  env.environment.fogEndDistance = 160;

  auto& sun = engine.createObject("Directional Light");
  sun.transform().setEulerAngles({50, -35, 0});
  sun.addComponent<eng::Light>(eng::Color{1, 0.96f, 0.88f, 1}, 1.0f);

  auto& floor = engine.createObject("Floor");
  greybox::addMesh(floor, greybox::piece({eng::PrimitiveType::Box, {40, 0.2f, 40}, {0, -0.1f, 0}},
                                         greybox::paint("Playground/floor", {0.55f, 0.57f, 0.55f, 1})));

  auto& camObj = engine.createObject("Main Camera");
  camObj.setTag("MainCamera");
  auto& cam = camObj.addComponent<eng::Camera>();
  cam.fieldOfView = 45;
  cam.backgroundColor = sky;
  camObj.transform().setPosition({0.6f, 1.8f, -3.2f});
  camObj.transform().setEulerAngles({12, -8, 0});


  int i = 0;
  for (const HumanoidDescription& d : soldierDescriptions()) {
    auto& s = engine.createObject("Soldier " + d.name);
    s.transform().setPosition({-7.0f + 2.0f * static_cast<float>(i++), 0, 6});
    s.transform().setEulerAngles({0, 180, 0});
    buildHumanoid(s, d, HumanoidKind::Soldier);
  }
  auto& player = engine.createObject("Player");
  player.setTag("Player");
  buildHumanoid(player, soldierDescriptions()[3], HumanoidKind::Soldier);
  player.transform().setEulerAngles({0, 200, 0});
  int j = 0;
  for (const PreviewCharacter& p : previewCharacters()) {
    auto& c = engine.createObject("Preview " + p.name);
    c.transform().setPosition({-5.0f + 2.5f * static_cast<float>(j++), 0, 11});
    c.transform().setEulerAngles({0, 180, 0});
    auto& a = buildHumanoid(c, p.description, HumanoidKind::Preview);
    const char* show[] = {"Run", "Atack_0", "Threaten", "Walk", "LookInStumik"};
    a.setTrigger(show[j - 1]);
  }
  auto& robot = engine.createObject("Robot");
  robot.transform().setPosition({3, 0, 3});
  robot.transform().setEulerAngles({0, 160, 0});
  buildHumanoid(robot, robotDescription(), HumanoidKind::Robot).setFloat("Forward", 0.5f);
  // The way back to the menu.
  addPauseMenu(engine);
}

}  // namespace content

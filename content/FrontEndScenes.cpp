#include "content/FrontEndScenes.h"

#include <cmath>
#include <vector>

#include "content/CameraEffects.h"
#include "content/GreyboxKit.h"
#include "content/LevelList.h"
#include "content/LevelSceneKit.h"
#include "content/Pictures.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/menu/LoadingScreen.h"
#include "engine/menu/MenuWidgets.h"
#include "engine/menu/ScreenFader.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "frontend/SceneShortcuts.h"
#include "progress/Ads.h"

namespace content {
namespace {

using eng::SceneObject;
namespace menu = eng::menu;
namespace gb = greybox;

SceneObject& camera(eng::Engine& e, eng::Vec3 at, eng::Vec3 euler, eng::Color background) {
  auto& cam = e.createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.transform().setPosition(at);
  cam.transform().setEulerAngles(euler);
  cam.addComponent<eng::Camera>().backgroundColor = background;
  addScreenEffects(cam);
  return cam;
}

SceneObject& canvas(eng::Engine& e, const std::string& name) {
  return eng::ui::makeCanvas(e, name, {1280, 720}, 0.5f).sceneObject();
}

// A button that switches on `target` (an object holding a shortcut script) when clicked.
void switchOnButton(SceneObject& parent, const std::string& caption, eng::Vec2 pos, SceneObject& target) {
  menu::button(parent, caption, caption, pos, {300, 50}).onClick.addListener([ref = eng::Ref<SceneObject>(target)] {
    if (SceneObject* t = ref.get()) t->setActive(true);
  });
}

void testScene(eng::Engine& e, const char* title, eng::Color background, bool isOne) {
  camera(e, {0, 1, -10}, {}, background);
  e.createObject("EventSystem").addComponent<eng::EventSystem>();
  SceneObject& c = canvas(e, "Test scene");
  eng::Image& p = menu::panel(c, "Panel", {}, {520, 360});
  SceneObject& panel = p.sceneObject();
  menu::title(panel, "Title", title, {0, 120}, {480, 50});
  menu::label(panel, "About", "A small test scene of the build", {0, 70}, {480, 30}, 16).color = menu::style::dim;
  // The shortcut scripts sit on objects that wake when their button asks.
  SceneObject& toMenu = e.createObject("To main menu");
  toMenu.addComponent<loadScene>();
  toMenu.setActive(false);
  if (isOne) {
    auto& buttons = e.createObject("Scene buttons").addComponent<ceanmove>();
    menu::button(panel, "ToTwo", "Go to scene two", {0, 0}, {300, 50})
        .onClick.addListener([ref = eng::Ref<ceanmove>(buttons)] {
          if (ceanmove* m = ref.get()) m->scean2();
        });
  } else {
    SceneObject& toOne = e.createObject("Back to one");
    toOne.addComponent<SceanMovment>();
    toOne.setActive(false);
    switchOnButton(panel, "Back to scene one", {0, 0}, toOne);
  }
  switchOnButton(panel, "Main menu", {0, -70}, toMenu);
}

}  // namespace

void buildSplashScene(eng::Engine& e) {
  camera(e, {0, 0, -10}, {}, {0.05f, 0.05f, 0.08f, 1});
  SceneObject& c = canvas(e, "Splash");
  eng::Text& t = menu::title(c, "Title", "DUNGEON ACTION", {0, 20}, {900, 80});
  t.fontSize = 56;
  menu::label(c, "Subtitle", "a procedural dungeon game", {0, -40}, {900, 40}, 20).color = menu::style::dim;
  e.createObject("Ads").addComponent<Ads>();
}

void buildLoadingScene(eng::Engine& e, const LevelList& levels) {
  menu::LoadingScreen& screen = menu::buildLoadingScene(e);
  screen.loadingScreens = levels.loadingPictures;
  screen.ownPictures = {picture("loading"), picture("menu")};
}

void buildTestSceneOne(eng::Engine& e) { testScene(e, "Scene one", {0.20f, 0.26f, 0.38f, 1}, true); }
void buildTestSceneTwo(eng::Engine& e) { testScene(e, "Scene two", {0.36f, 0.24f, 0.22f, 1}, false); }

void buildArenaStandIn(eng::Engine& e, int level) {
  const eng::Color sky{0.55f, 0.66f, 0.80f, 1};
  auto& env = e.createObject("Render Settings").addComponent<eng::RenderSettings>();
  env.environment.ambientLight = {0.42f, 0.42f, 0.46f, 1};
  env.environment.fog = true;
  env.environment.fogColor = sky;
  env.environment.fogStartDistance = 30;
  env.environment.fogEndDistance = 90;
  auto& sun = e.createObject("Directional Light");
  sun.transform().setEulerAngles({50, -35, 0});
  sun.addComponent<eng::Light>(eng::Color{1, 0.95f, 0.85f, 1}, 1.0f);
  camera(e, {0, 10, -25}, {21, 0, 0}, sky);

  // The arena: a sand floor inside a ring of wall blocks, pillars, a gate.
  const float tint = 0.06f * static_cast<float>((level - 1) % 5);
  auto& arena = e.createObject("Arena");
  arena.setStatic(true);
  const auto sand = gb::paint("Arena sand " + std::to_string(level), {0.80f - tint, 0.70f, 0.48f + tint, 1});
  const auto wall = gb::paint("Arena wall", {0.58f, 0.52f, 0.44f, 1});
  gb::addPart(arena, "Floor", gb::piece({eng::PrimitiveType::Cylinder, {28, 0.2f, 28}, {0, -0.1f, 0}}, sand));
  for (int i = 0; i < 24; ++i) {
    const float a = static_cast<float>(i) * 6.2831853f / 24;
    if (i == 18) continue;  // the gate, nearest the camera
    SceneObject& block = gb::addPart(arena, "Wall", gb::piece({eng::PrimitiveType::Box, {3.7f, 3, 1}, {0, 1.5f, 0}}, wall));
    block.transform().setLocalPosition({14 * std::cos(a), 0, 14 * std::sin(a)});
    block.transform().setLocalEulerAngles({0, 90 - a * 57.29578f, 0});
  }
  for (float x : {-6.0f, 6.0f})
    for (float z : {-3.0f, 6.0f})
      gb::addPart(arena, "Pillar", gb::piece({eng::PrimitiveType::Cylinder, {1.2f, 5, 1.2f}, {x, 2.5f, z}}, wall));

  addChosenSoldier(e, {0, 0, -9}, {2.5f, 0, -11});
  addPauseMenu(e);
  SceneObject& hud = canvas(e, "HUD");
  menu::label(hud, "Level", "Level " + std::to_string(level), {-470, 320}, {300, 40}, 26).bold = true;
  menu::label(hud, "Note", "Stand-in arena: the waves come with the arena rules", {0, -320}, {900, 30}, 16).color =
      {0.15f, 0.13f, 0.10f, 1};
  menu::buildScreenFader(hud, 0.5f);
}

void buildPlaceholderScene(eng::Engine& e, const std::string& title) {
  eng::logLine("Scene '" + title + "' is not built yet; its place in the build list is held");
  camera(e, {0, 0, -10}, {}, {0.12f, 0.12f, 0.16f, 1});
  e.createObject("EventSystem").addComponent<eng::EventSystem>();
  SceneObject& c = canvas(e, "Placeholder");
  eng::Image& p = menu::panel(c, "Panel", {}, {620, 300});
  menu::title(p.sceneObject(), "Title", title, {0, 90}, {560, 50});
  menu::label(p.sceneObject(), "About", "This part of the world is not built yet.", {0, 30}, {560, 30}, 18);
  SceneObject& toMenu = e.createObject("To main menu");
  toMenu.addComponent<loadScene>();
  toMenu.setActive(false);
  switchOnButton(p.sceneObject(), "Main menu", {0, -70}, toMenu);
}

}  // namespace content

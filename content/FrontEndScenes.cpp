#include "content/FrontEndScenes.h"

#include "content/CameraEffects.h"
#include "content/LevelList.h"
#include "content/Pictures.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/menu/LoadingScreen.h"
#include "engine/menu/MenuWidgets.h"
#include "engine/render/Camera.h"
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

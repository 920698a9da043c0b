// The weapon preview: a dark hall with five lit plinths in a row, a fighter
// on each, and the camera circling the chosen one.
#include "content/WeaponPreviewScene.h"

#include <string>

#include "content/CameraEffects.h"
#include "content/GreyboxKit.h"
#include "content/HumanoidCast.h"
#include "content/LevelSceneKit.h"
#include "content/SceneLight.h"
#include "engine/core/Engine.h"
#include "engine/core/Templates.h"
#include "engine/menu/PauseMenu.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "play/WeaponPanels.h"
#include "play/WeaponPreviewStage.h"

namespace content {
namespace {

using eng::Color;
using eng::PrimitiveType;
using eng::SceneObject;
using eng::Vec3;
namespace gb = greybox;

// Distance between neighbouring plinth centres. The hall and the fighters are both placed with it,
// so five fighters stand at x = -7, -3.5, 0, 3.5 and 7.
constexpr float kSpacing = 3.5f;

// The shared triggers, named as the preview controller names its states.
BaseAnimController& shared(BaseAnimController& panel) {
  panel._runTr = "Run";
  panel._atack_0_Tr = "Atack_0";
  panel._dieTr = "Die";
  panel._gd_Tr = "GetDamage";
  return panel;
}

// Each fighter's panel class with its own trigger names.
template <class Panel>
Panel& panelOn(SceneObject& fighter) {
  // shared() takes the base class, so Panel must derive from BaseAnimController. The concrete type
  // is returned so that addPanel can set the names belonging to one panel class.
  auto& p = fighter.addComponent<Panel>();
  shared(p);
  return p;
}

// The kind is matched exactly, and whatever matches no branch gets the Weaponless panel, so a new
// weapon needs its own branch here.
void addPanel(SceneObject& fighter, const std::string& kind) {
  if (kind == "Axe") {
    panelOn<Axe>(fighter)._atack_1 = "Atack_1";
  } else if (kind == "Spear") {
    panelOn<Spear>(fighter)._threaten = "Threaten";
  } else if (kind == "Spear_Shield") {
    panelOn<Spear_Shield>(fighter)._threaten = "Threaten";
  } else if (kind == "Sword_Shield") {
    auto& p = panelOn<Sword_Shield>(fighter);
    p._atack_1 = "Atack_1";
    p._atack_2 = "Atack_2";
    p._threaten = "Threaten";
    p._gd_1 = "GetDamage_1";
  } else {
    auto& p = panelOn<Weaponless>(fighter);
    p._lookInStumik = "LookInStumik";
    p._walk = "Walk";
  }
}

std::string titleOf(const std::string& kind) {
  if (kind == "Spear_Shield") return "Spear and shield";
  if (kind == "Sword_Shield") return "Sword and shield";
  return kind;
}

void buildHall(eng::Engine& e, int fighters) {
  SceneObject& hall = e.createObject("Hall");
  hall.setStatic(true);
  // Leaves one spacing beyond the outer plinth centres: five fighters give 21, or 10.5 to either
  // side. Floor and back wall add 5 more at both ends.
  const float width = kSpacing * static_cast<float>(fighters + 1);
  const auto floor = gb::paint("Preview/floor", {0.20f, 0.19f, 0.24f, 1});
  const auto wall = gb::paint("Preview/wall", {0.16f, 0.15f, 0.22f, 1});
  const auto plinth = gb::paint("Preview/plinth", {0.42f, 0.40f, 0.46f, 1});
  const auto trim = gb::paint("Preview/trim", {0.95f, 0.70f, 0.30f, 1}, {0.55f, 0.35f, 0.10f, 1});
  const auto banner = gb::paint("Preview/banner", {0.55f, 0.12f, 0.16f, 1});
  // Centred half its thickness below zero, which puts the floor's surface at y = 0.
  gb::addPart(hall, "Floor", gb::piece({PrimitiveType::Box, {width + 10, 0.2f, 16}, {0, -0.1f, 2}}, floor));
  gb::addPart(hall, "Back wall", gb::piece({PrimitiveType::Box, {width + 10, 8, 0.4f}, {0, 4, 6}}, wall));
  for (int i = 0; i < fighters; ++i) {
    // Centres the row on x = 0: with five fighters, index 0 gives (0 - 2) * 3.5 = -7. The
    // fighters' loop repeats this formula, and the two must agree or the fighters leave their
    // plinths.
    const float x = (static_cast<float>(i) - static_cast<float>(fighters - 1) * 0.5f) * kSpacing;
    gb::addPart(hall, "Plinth", gb::piece({PrimitiveType::Cylinder, {2.2f, 0.3f, 2.2f}, {x, 0.15f, 0}}, plinth));
    gb::addPart(hall, "Plinth trim", gb::piece({PrimitiveType::Cylinder, {2.4f, 0.08f, 2.4f}, {x, 0.04f, 0}}, trim));
    // The banner's back meets the wall's front face: 5.75 + 0.05 and 6 - 0.2 are both 5.8.
    gb::addPart(hall, "Banner", gb::piece({PrimitiveType::Box, {1.4f, 3.2f, 0.1f}, {x, 3.6f, 5.75f}}, banner));
    gb::addPart(hall, "Lamp", gb::piece({PrimitiveType::Sphere, {0.35f, 0.35f, 0.35f}, {x + 1.75f, 3.2f, 5.6f}}, trim));
  }
}

}  // namespace

void buildWeaponPreviewScene(eng::Engine& e) {
  // The templates have to be registered before the loop below instantiates them by name.
  registerCharacterTemplates();
  const Color dusk{0.10f, 0.09f, 0.14f, 1};
  addSceneLight(e, {.sky = dusk, .ambient = {0.36f, 0.34f, 0.42f, 1}, .sun = {1, 0.92f, 0.80f, 1},
                    .sunIntensity = 1.1f, .sunEuler = {40, 160, 0}, .fogStart = 14, .fogEnd = 40});

  const auto& cast = previewCharacters();
  const int n = static_cast<int>(cast.size());
  buildHall(e, n);

  auto& camObj = e.createObject("Main Camera");
  camObj.setTag("MainCamera");
  auto& cam = camObj.addComponent<eng::Camera>();
  cam.fieldOfView = 45;
  cam.backgroundColor = dusk;
  addScreenEffects(camObj);

  auto& stage = e.createObject("Stage").addComponent<WeaponPreviewStage>();
  stage.cameraRig = &camObj.transform();
  for (int i = 0; i < n; ++i) {
    const PreviewCharacter& c = cast[static_cast<std::size_t>(i)];
    // Same centring as in buildHall; the height 0.3 used below is the top of the plinth.
    const float x = (static_cast<float>(i) - static_cast<float>(n - 1) * 0.5f) * kSpacing;
    // Facing the camera's side of the hall (-z).
    SceneObject* fighter = eng::templates().instantiate("Preview_" + c.name, Vec3{x, 0.3f, 0}, eng::Quat::euler(0, 180, 0));
    // A fighter that could not be made leaves its plinth empty, and the later ones move up in the
    // stage's list: without the third, fighters[2] is the one at x = 3.5.
    if (!fighter) continue;
    // Takes the raw cast name: a title such as "Spear and shield" would match no branch and give
    // the Weaponless panel.
    addPanel(*fighter, c.name);
    stage.fighters.push_back({fighter, titleOf(c.name)});
  }
  addPauseMenu(e);
  // The pause button goes to the bottom corner: the top right is the panels' "Idle".
  if (auto* pause = e.findObjectOfType<eng::menu::PauseMenu>(true))
    if (eng::SceneObject* b = pause->pauseButton.get())
      if (auto* r = b->getComponent<eng::RectTransform>()) r->anchoredPosition = {400, -225};
}

}  // namespace content

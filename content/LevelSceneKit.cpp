/*
 * Builds two things that level scenes share: a pause menu whose captions follow the focus, and a
 * set of soldiers with banners that starts hidden. Both functions add objects to the engine they
 * are given, so they belong to the building of a scene. The menu's listeners hold a Ref to the
 * captions and do nothing once that component is gone.
 */
#include "content/LevelSceneKit.h"

#include <optional>
#include <string>

#include "content/HumanoidCast.h"
#include "content/SoldierBanner.h"
#include "engine/core/Engine.h"
#include "engine/menu/PauseMenu.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "frontend/ChoiseCharcter.h"
#include "frontend/PauseMenuOptions.h"

namespace content {

void addPauseMenu(eng::Engine& e) {
  eng::EventSystem* own = nullptr;
  // Call this after the scene has made its own event system, or there will be two. When one is
  // found, own stays null and so does the menu's ownEvents.
  if (!e.findObjectOfType<eng::EventSystem>(true)) own = &e.createObject("EventSystem").addComponent<eng::EventSystem>();
  eng::menu::PauseMenuParts parts = eng::menu::buildPauseMenu(e);
  parts.menu->ownEvents = own;
  auto& captions = parts.menu->sceneObject().addComponent<PauseMenuOptions>();
  captions.SelectedItemText = parts.itemCaption;
  captions.SelectedItemInfoText = parts.itemHelp;
  captions.OptionsContainer = parts.optionsContainer;
  eng::Ref<PauseMenuOptions> ref(captions);
  parts.menu->onOpen.addListener([ref] {
    if (PauseMenuOptions* c = ref.get()) c->Init();
  });
  // Each item names itself when the pointer enters it or it is selected.
  for (eng::SceneObject* item : {parts.resume, parts.options, parts.mainMenu, parts.loadGame}) {
    auto* control = item->getComponent<eng::Selectable>();
    auto hover = [ref, name = item->name()] {
      if (PauseMenuOptions* c = ref.get()) c->OnHoverTextChange(name);
    };
    control->onPointerEnter.addListener(hover);
    control->onSelected.addListener(hover);
  }
}

eng::SceneObject& addChosenSoldier(eng::Engine& e, eng::Vec3 soldierSpot, eng::Vec3 bannerSpot) {
  eng::SceneObject& root = e.createObject("Soldiers");
  auto& choice = root.addComponent<ChoiseCharcter>();
  for (const HumanoidDescription& soldier : soldierDescriptions()) {
    eng::SceneObject& figure = e.createObject("Soldier " + soldier.name, &root.transform());
    buildSoldier(figure, soldier.name);
    figure.transform().setPosition(soldierSpot);
    figure.transform().setEulerAngles({0, 180, 0});  // facing the camera
    // The figures share one spot and the banners another, so left active they would stand inside
    // each other.
    figure.setActive(false);
    eng::SceneObject& banner = buildSoldierBanner(root, soldier);
    banner.transform().setPosition(bannerSpot);
    banner.setActive(false);
    // Each soldier takes two neighbouring places, the figure first: soldier i is at 2i and its
    // banner at 2i + 1, so the third soldier has 4 and 5.
    choice.Characters.push_back(&figure);
    choice.Characters.push_back(&banner);
  }
  return root;
}

}  // namespace content

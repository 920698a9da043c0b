/*
 * Teaches the template library to build one button of the level list: the builder puts a clickable
 * background on the given root, hangs picture, texts and lock shade below it, and hands these
 * parts to the LevelSelectItem that a click calls.
 */
#include "content/MenuTemplates.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/menu/MenuWidgets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "frontend/LevelSelectItem.h"

namespace content {

void registerMenuTemplates() {
  eng::TemplateLibrary& lib = eng::templates();
  // The library itself is asked, so there is no separate flag to keep in step.
  if (lib.has(kLevelItemTemplate)) return;
  namespace menu = eng::menu;
  lib.add(kLevelItemTemplate, [](eng::SceneObject& root) {
    auto& rect = root.addComponent<eng::RectTransform>();
    rect.sizeDelta = {150, 110};
    auto& bg = root.addComponent<eng::Image>();
    bg.color = menu::style::button;
    bg.cornerRadius = 6;
    auto& button = root.addComponent<eng::Button>();
    button.colors.highlighted = {1.35f, 1.35f, 1.4f, 1};
    button.colors.selected = {1.6f, 1.45f, 0.9f, 1};
    auto& item = root.addComponent<LevelSelectItem>();
    // The listener holds a Ref, so a click after the item is gone does nothing.
    button.onClick.addListener([ref = eng::Ref<LevelSelectItem>(item)] {
      if (LevelSelectItem* i = ref.get()) i->loadThisLevel();
    });

    eng::Image& picture = eng::ui::makeImage(root, "Picture", {0, 8}, {138, 78}, {1, 1, 1, 1});
    // The picture lies over the button's background and must not catch the clicks meant for it.
    picture.raycastTarget = false;
    item.LevelImage = &picture;
    eng::Text& count = menu::label(root, "Count", "", {0, 12}, {138, 60}, 40);
    count.bold = true;
    count.color = {1, 1, 1, 0.95f};
    item.levelCount = &count;
    eng::Text& name = menu::label(root, "Name", "", {-52, 40}, {40, 20}, 12);
    name.color = menu::style::dim;
    item.levelName = &name;
    eng::Text& sub = menu::label(root, "SubName", "", {0, -42}, {140, 22}, 14);
    item.levelSubName = &sub;
    eng::Image& lock = eng::ui::makeImage(root, "Lock", {0, 8}, {138, 78}, {0.05f, 0.05f, 0.08f, 0.75f});
    lock.raycastTarget = false;
    menu::label(lock.sceneObject(), "Locked", "Locked", {}, {138, 30}, 16);
    // The item gets the whole object, so switching it off takes the shade and its label together.
    item.lockIcon = &lock.sceneObject();
  });
}

}  // namespace content

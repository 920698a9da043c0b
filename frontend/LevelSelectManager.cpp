/*
 * Builds the level buttons once at start and later opens and closes the list by animation. The
 * build remembers the first button in firstItem, which openLevelSelect uses as the focus target.
 */
#include "frontend/LevelSelectManager.h"

#include "engine/anim/Animator.h"
#include "engine/audio/SoundManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Templates.h"
#include "engine/menu/FocusKeeper.h"
#include "engine/settings/Settings.h"
#include "frontend/LevelSelectItem.h"

void LevelSelectManager::start() {
  lastLevel = eng::settings().getInt("LastLevel", 0);
  if (!hasLevelSelection) {
    if (eng::SceneObject* m = levelSelectMenu.get()) eng::destroy(m);
    return;
  }
  InitializeLevelSelectMenu();
}

void LevelSelectManager::InitializeLevelSelectMenu() {
  for (std::size_t k = 0; k < levelItemsConfiguration.size(); ++k) {
    // With lastLevel 2, k = 0, 1 and 2 pass, giving levels 1 to 3. The signed cast matters: a
    // negative lastLevel skips every entry instead of converting to a huge unsigned limit.
    if (static_cast<long>(k) > lastLevel) continue;
    const int n = static_cast<int>(k) + 1;
    LevelItemsConfiguration& c = levelItemsConfiguration[k];
    LevelSelectItem* item = createLevelItem();
    // Every entry uses the same template, so a failure ends the build.
    if (!item) return;
    // Bare digits, since LevelSelectItem::loadThisLevel parses this label back into the level
    // number.
    c.levelName = std::to_string(n);
    c.subLevelName = "Pharaoh" + std::to_string(n);
    item->setLevelItem(c.levelImage, n, c.levelName, c.hasSubLevel, c.subLevelName, c.levelToLoad, c.isLocked);
    if (k == 0) firstItem = &item->sceneObject();
  }
}

LevelSelectItem* LevelSelectManager::createLevelItem() {
  eng::SceneObject* copy = eng::templates().instantiate(LevelItemPrefab);
  if (!copy) return nullptr;
  eng::Transform* parent = levelItemsContainer ? &levelItemsContainer->transform() : nullptr;
  copy->transform().setParent(parent);
  // Set after the parent, so that scale and position hold relative to the container.
  copy->transform().setLocalScale({1, 1, 1});
  copy->transform().setLocalPosition({0, 0, 0});
  return copy->getComponent<LevelSelectItem>();
}

void LevelSelectManager::openLevelSelect() {
  if (auto* a = sceneObject().getComponent<eng::Animator>()) a->play("LevelSelect_on");
  if (auto* keeper = sceneObject().getComponent<eng::menu::FocusKeeper>()) keeper->setFocus(firstItem.get());
  // Without a sound manager (a menu that never made one) the list opens silently.
  if (eng::SoundManager::exists()) eng::SoundManager::instance->Play("Click");
}

void LevelSelectManager::closeLevelSelect() {
  if (auto* a = sceneObject().getComponent<eng::Animator>()) a->play("LevelSelect_off");
}

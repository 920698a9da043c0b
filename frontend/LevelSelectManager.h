#pragma once
// The level list: one button per level the player has reached. When first
// enabled it reads "LastLevel" (0 when absent) and builds buttons for levels
// 1 to "LastLevel" + 1 of its configurations, numbering them and naming
// their sub-lines "Pharaoh" and the number. Its own animation controller
// has the states "LevelSelect_on" and "LevelSelect_off".
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "frontend/LevelItemsConfiguration.h"

class LevelSelectItem;

class LevelSelectManager : public eng::Behaviour {
 public:
  bool hasLevelSelection = true;
  eng::Ref<eng::SceneObject> levelSelectMenu;
  eng::Ref<eng::SceneObject> levelItemsContainer;  // its transform parents the buttons
  std::string LevelItemPrefab;                     // the button template's name
  std::vector<LevelItemsConfiguration> levelItemsConfiguration;
  eng::Ref<eng::SceneObject> firstItem;
  int lastLevel = 0;

  void start() override;
  void openLevelSelect();
  void closeLevelSelect();
  void InitializeLevelSelectMenu();
  LevelSelectItem* createLevelItem();
};

#pragma once
// One level of the level list, as the designer describes it (in level order;
// entry 0 is level 1). The list build overwrites levelName and subLevelName
// with the level's number.
#include <string>

#include "engine/ui/Sprite.h"

struct LevelItemsConfiguration {
  std::string levelName;
  bool hasSubLevel = false;
  std::string subLevelName;
  bool isLocked = false;
  std::string levelToLoad;
  eng::SpritePtr levelImage;
};

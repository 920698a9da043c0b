#pragma once
// One button of the level list: the level's picture, number, name and
// sub-name, a lock icon, and the scene it starts. Pressing it records the
// level number under "actoual_level", shows an advertisement (the level does
// not wait for it), stores the scene under "sceneToLoad" and fades into the
// loading scene. A locked button ignores presses.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

class LevelSelectItem : public eng::Behaviour {
 public:
  eng::Ref<eng::Image> LevelImage;
  eng::Ref<eng::Text> levelCount;
  eng::Ref<eng::Text> levelName;
  eng::Ref<eng::Text> levelSubName;
  eng::Ref<eng::SceneObject> lockIcon;
  bool isLocked = false;
  std::string levelToLoad;

  void setLevelItem(eng::SpritePtr levelImg, int levelC, const std::string& levelNm, bool hasSubName,
                    const std::string& levelSubName, const std::string& levelToLoad, bool locked);
  void loadThisLevel();
};

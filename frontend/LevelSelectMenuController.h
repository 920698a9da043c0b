#pragma once
// The level carousel: shows one level at a time (title, description,
// picture); a next button steps through them in a ring and a play button
// starts the shown one through the loading scene, with no saved slot to
// restore. It knows nothing of locking.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

struct AllLevelsData {
  std::string LevelTitle;
  std::string LevelDescription;
  std::string SceneToLoad;
  eng::SpritePtr LevelSprite;
};

class LevelSelectMenuController : public eng::Behaviour {
 public:
  eng::Ref<eng::Text> LevelTitleText;
  eng::Ref<eng::Text> LevelDescriptionText;
  eng::Ref<eng::Image> LevelImage;
  std::vector<::AllLevelsData> AllLevelsData;

  void start() override;
  void ChangeLevel();
  void PlayLevel();

  int currentSelectedLevelCount() const { return _currentSelectedLevelCount; }
  const std::string& currentSelectedLevelSceneName() const { return _currentSelectedLevelSceneName; }

 private:
  void PlayClickSound();
  int _totalLevels = 0;
  int _currentSelectedLevelCount = 0;
  std::string _currentSelectedLevelSceneName;
};

#pragma once
// The completion rule of a level whose scene is named by its number (a
// scene "12" is level 12) and whose enemies stand in the scene from the
// start: on the first frame with no object tagged "Enemy1" left it shows
// `Win_Ui` and raises "LastLevel" to the level's number (never lowers it).
// The win screen stays up if enemies appear again.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

class WinLevel : public eng::Behaviour {
 public:
  std::vector<eng::Ref<eng::SceneObject>> Enemy_Num;  // "Enemy1" objects, refreshed every frame
  eng::Ref<eng::SceneObject> Win_Ui;
  std::string this_level;  // the active scene's name
  int next_level = 0;      // that name as a number
  int last_level = 0;      // "LastLevel" as read this frame

  void start() override;
  void update() override;
};

#pragma once
// The ways out of an arena level, for the buttons of its end-of-level and
// defeat panels: on to the next level of the level list, the same level
// again, or back to the main menu. Levels and retries go through the
// loading scene, as a level chosen in the menu does; the next level is a
// level start like a level button press, with its advertisement.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

class ArenaExits : public eng::Behaviour {
 public:
  // The scene of each level of the level list (index 0: level 1); an empty
  // name is a level that cannot be started from here (locked or missing).
  std::vector<std::string> levelScenes;
  // Leaves for a scene: the scene's screen fader, wired by the designer;
  // with no listener the scene is loaded at once.
  eng::Event<const std::string&> fadeIntoScene;
  // The next-level button: hidden at start when there is no level after this one.
  eng::Ref<eng::SceneObject> nextButton;

  // The level being played: GM's level, or the number of a level named by it.
  int currentLevel() const;
  // The scene of the level after this one, empty when there is none.
  std::string nextScene() const;

  void start() override;
  void NextLevel();
  void Retry();
  void Menu();

 private:
  void leaveFor(const std::string& scene);
};

#pragma once
// The dungeon run's scene controller. When it starts it generates a level,
// showing the overlay with its progress text meanwhile; when the level is
// dressed it moves the player to the entrance, lays the navigation mesh
// over the level (from its template, scaled to the level and not drawn),
// hides the overlay and releases up to numberOfEnemies robots, each on a
// spawn point of its own picked at random, each hunting the player. The
// mesh and the robots are children of the level manager's object, so the
// next generation clears them with the old level; the player stays.
//
// One controller per scene: a second one destroys its own object when it
// is created and does nothing else. LayoutGenerationComplete and
// LevelGenerated are meant to be wired to the level manager's
// onLevelLayoutComplete and onLevelGenerationComplete.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

class LevelManager;
namespace eng {
class CanvasGroup;
class Text;
}  // namespace eng

class MinimalScene_3D : public eng::Behaviour {
 public:
  static eng::Ref<MinimalScene_3D> instance;

  eng::Ref<LevelManager> levelManager;
  eng::Ref<eng::CanvasGroup> canvasGroup;
  eng::Ref<eng::Text> text_LevelGenerationInfo;
  eng::Ref<eng::SceneObject> playerTransform;  // the player, already in the scene
  std::string navmesh;     // object template with a navigation-mesh surface and a mesh renderer
  std::string robotPrefab;  // object template of one enemy, with an AI character control
  int numberOfEnemies = 10;

  void awake() override;
  void start() override;

  // Shows the overlay and starts a new level from a fresh seed.
  void GenerateNewLevel();
  void LayoutGenerationComplete();
  void LevelGenerated();

 private:
  bool registered_ = false;
};

#pragma once
// The level viewer: generates and dresses a level with the level manager and
// shows it through an orbit camera, with a panel to pick the seed, build a
// new level and switch between the 3D and the flat (2D) layout. Each level
// gets its navigation mesh, shown over the floors on the N key (or the
// panel's button); the panel also drops balls at the entrance that roll on
// the physics of the dressed level.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class LevelManager;
class LevelTheme;
class OrbitCamera;

namespace eng {
class NavMeshSurface;
class SceneObject;
}  // namespace eng

class LevelViewer : public eng::Behaviour {
 public:
  eng::Ref<LevelManager> levelManager;
  eng::Ref<OrbitCamera> orbit;
  std::shared_ptr<const LevelTheme> theme3D;
  std::shared_ptr<const LevelTheme> theme2D;
  std::int32_t seed = 0;
  bool is2D = false;

  void start() override;
  void update() override;
  void onGUI() override;

  // Builds a new level from `seed`; false while a level is still being built.
  bool Regenerate();
  // Switches between the 3D and the flat layout and builds the level again.
  void SwitchLayout();
  // Shows or hides the navigation mesh of the level.
  void ToggleNavMesh();
  bool navMeshShown() const { return showNavMesh_; }
  // The level's navigation surface (nullptr when none was built).
  eng::NavMeshSurface* navMesh() const;
  // Drops a ball above the entrance that rolls off in a random direction;
  // the balls go with the level.
  eng::SceneObject* DropBall();
  // The progress and result line shown on the panel.
  const std::string& status() const { return status_; }
  bool busy() const;

 private:
  void onLayoutComplete();
  void onGenerationComplete();
  void showNavMeshView();
  std::string seedText_;
  std::string status_;
  bool subscribed_ = false;
  bool showNavMesh_ = false;
  eng::Ref<eng::NavMeshSurface> surface_;
  eng::Ref<eng::SceneObject> navView_;
  std::chrono::steady_clock::time_point started_;
};

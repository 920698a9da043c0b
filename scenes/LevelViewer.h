#pragma once
// The level viewer: generates and dresses a level with the level manager and
// shows it through an orbit camera, with a panel to pick the seed, build a
// new level and switch between the 3D and the flat (2D) layout.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class LevelManager;
class LevelTheme;
class OrbitCamera;

class LevelViewer : public eng::Behaviour {
 public:
  eng::Ref<LevelManager> levelManager;
  eng::Ref<OrbitCamera> orbit;
  std::shared_ptr<const LevelTheme> theme3D;
  std::shared_ptr<const LevelTheme> theme2D;
  std::int32_t seed = 0;
  bool is2D = false;

  void start() override;
  void onGUI() override;

  // Builds a new level from `seed`; false while a level is still being built.
  bool Regenerate();
  // Switches between the 3D and the flat layout and builds the level again.
  void SwitchLayout();
  // The progress and result line shown on the panel.
  const std::string& status() const { return status_; }
  bool busy() const;

 private:
  void onLayoutComplete();
  void onGenerationComplete();
  std::string seedText_;
  std::string status_;
  bool subscribed_ = false;
  std::chrono::steady_clock::time_point started_;
};

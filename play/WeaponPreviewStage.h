#pragma once
// The weapon preview's stage: the fighters stand in a row, one of them is
// chosen at a time and only the chosen one's button panel
// (BaseAnimController) is enabled, so the panels never draw over each
// other. The camera circles the chosen fighter and glides to the next one.
//
// Left and Right (or the on-screen "Previous" and "Next") choose a fighter;
// Q and E (or "Turn left" and "Turn right", an eighth of a turn a tap) turn
// the camera about it. The bottom bar keeps clear of the panels' columns.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/input/Rect.h"
#include "engine/math/Vec.h"

namespace eng {
class SceneObject;
}

class WeaponPreviewStage : public eng::Behaviour {
 public:
  struct Fighter {
    eng::SceneObject* character = nullptr;  // with its panel
    std::string title;
  };
  std::vector<Fighter> fighters;
  eng::Transform* cameraRig = nullptr;  // the camera, which looks at the chosen fighter
  float yaw = 20;                       // degrees about the fighter; 0 looks along +z
  float distance = 4.2f;
  float height = 1.6f;
  float lookHeight = 1.0f;
  float turnSpeed = 90;  // degrees per second while Q or E is held
  float glide = 6;       // share per second of the way to the chosen fighter

  int selected() const { return selected_; }
  void select(int index);
  void turn(float degrees) { yaw += degrees; }

  void start() override;
  void update() override;
  void onGUI() override;

  // The bottom bar's buttons on a screen of that size (GUI pixels).
  enum class BarButton { TurnLeft, Previous, Next, TurnRight };
  static eng::Rect barRect(BarButton b, eng::Vec2 screen);

 private:
  void placeCamera(float blend);
  eng::Vec3 focus_;
  bool placed_ = false;
  int selected_ = 0;
};

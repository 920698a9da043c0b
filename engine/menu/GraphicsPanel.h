#pragma once
// The graphics panel: window size (stepped through a list), full screen and
// vsync. Every change is stored at once (GraphicsSettings.h) and applied to
// the game's window when there is one; headless, only the store changes.
// It opens with the stored choices, or with what the window shows.
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Vec.h"
#include "engine/menu/GraphicsSettings.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

namespace eng::menu {

class GraphicsPanel : public Behaviour {
 public:
  std::vector<std::pair<int, int>> resolutions = {{1024, 576}, {1280, 720}, {1600, 900}, {1920, 1080}, {2560, 1440}};
  Ref<Text> resolutionText;
  Ref<Text> fullscreenText;
  Ref<Text> vsyncText;

  void start() override;
  void NextResolution() { stepResolution(1); }
  void PreviousResolution() { stepResolution(-1); }
  void ToggleFullScreen();
  void ToggleVsync();
  const GraphicsSettings& choices() const { return choices_; }

 private:
  void stepResolution(int by);
  void changed();
  void showCaptions();
  GraphicsSettings choices_;
};

// Builds the panel (title, the three rows, a Back button the caller wires).
GraphicsPanel& buildGraphicsPanel(SceneObject& parent, Vec2 position);
Button* backButtonOf(const GraphicsPanel& panel);
// Its first control, for focusing the panel.
SceneObject* firstControlOf(const GraphicsPanel& panel);

}  // namespace eng::menu

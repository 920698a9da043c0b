#pragma once
// UI pieces the generated-level scenes share: the overlay shown while a
// level is made, and the two on-screen sticks (move: "Horizontal" and
// "Vertical"; aim: "Mouse X" and "Mouse Y").
namespace eng {
class CanvasGroup;
class Engine;
class Text;
class TouchStick;
}  // namespace eng

namespace content {

struct GenerationOverlayUi {
  eng::CanvasGroup* group = nullptr;
  eng::Text* label = nullptr;
};
// A full-screen dark panel with a centred progress line, drawn above the
// rest of the UI and blocking presses while it is shown.
GenerationOverlayUi buildGenerationOverlay(eng::Engine& engine);

struct RunSticks {
  eng::TouchStick* move = nullptr;
  eng::TouchStick* aim = nullptr;
};
// The two sticks in the lower corners of the screen.
RunSticks buildRunSticks(eng::Engine& engine);

}  // namespace content

/*
 * Builds two separate canvases, both with an 800 by 600 reference size, and hands back pointers to
 * the components a scene needs later. The overlay returns its group and its label, the sticks
 * return one pointer for each side.
 */
#include "content/RunUi.h"

#include "engine/core/Engine.h"
#include "engine/input/TouchStick.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace content {

GenerationOverlayUi buildGenerationOverlay(eng::Engine& engine) {
  eng::Canvas& canvas = eng::ui::makeCanvas(engine, "Generation Overlay", {800, 600}, 0.5f);
  canvas.sortingOrder = 100;
  GenerationOverlayUi out;
  // The group sits on the canvas object, above both panel and label, so it governs them together.
  out.group = &canvas.sceneObject().addComponent<eng::CanvasGroup>();
  eng::Image& panel = eng::ui::makeImage(canvas.sceneObject(), "Panel", {}, {}, {0.06f, 0.07f, 0.09f, 1});
  // Stretching sets the rectangle, which is why the image is made with empty position and size.
  panel.sceneObject().getComponent<eng::RectTransform>()->stretch();
  out.label = &eng::ui::makeText(canvas.sceneObject(), "Text_LevelGenerationInfo", "", {0, 0}, {600, 60});
  out.label->fontSize = 28;
  out.label->color = {0.92f, 0.92f, 0.88f, 1};
  out.label->alignment = eng::TextAnchor::MiddleCenter;
  return out;
}

RunSticks buildRunSticks(eng::Engine& engine) {
  eng::Canvas& canvas = eng::ui::makeCanvas(engine, "Sticks", {800, 600}, 0.5f);
  auto corner = [&](const char* name, eng::Vec2 anchor, eng::Vec2 position, const char* x, const char* y) {
    eng::TouchStick& s = eng::ui::makeStick(canvas.sceneObject(), name, {}, {}, x, y);
    // Offsets are counted from the anchor corner, so the right stick needs a negative x to lie
    // inside the screen.
    s.sceneObject().getComponent<eng::RectTransform>()->place(anchor, position, {150, 150});
    s.floating = false;
    return &s;
  };
  RunSticks out;
  out.move = corner("Move Stick", {0, 0}, {110, 110}, "Horizontal", "Vertical");
  out.aim = corner("Aim Stick", {1, 0}, {-110, 110}, "Mouse X", "Mouse Y");
  return out;
}

}  // namespace content

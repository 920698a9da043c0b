#pragma once
// Drawing of the UI with Dear ImGui's draw lists: canvases and sticks go to
// the background list (behind ImGui windows), immediate-mode controls to the
// foreground list. Rectangles here are in ImGui's space (pixels, origin
// top-left, y down). Every call does nothing unless an ImGui frame is open,
// so the UI's logic runs the same with and without a window.
#include <vector>

#include "engine/input/Rect.h"
#include "engine/math/Vec.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace eng {

class TouchStick;
class UiFrame;

namespace uidraw {

enum class Layer { Background, Foreground };

// True while a Dear ImGui frame is open on the current context.
bool frameOpen();

void fillRect(Layer layer, const Rect& r, const Color& c, float rounding = 0);
// A sprite stretched over `r`, drawn only inside `clip`, each cell tinted.
void sprite(Layer layer, const Sprite& sprite, const Rect& r, const Rect& clip, const Color& tint);
void circle(Layer layer, Vec2 centre, float radius, const Color& c, bool filled = true);
// Runs laid out in `r`: wrapped at spaces when `wrap`, lines broken at
// '\n', placed by `alignment`; sizes are in pixels. Bold is drawn twice a
// pixel apart, italic slanted.
void text(Layer layer, const std::vector<TextRun>& runs, const Rect& r, TextAnchor alignment, bool wrap,
          float alpha = 1);

// Every canvas element of the frame (sticks on it included), back to front.
void drawFrame(const UiFrame& frame);
void drawSticks(const std::vector<TouchStick*>& sticks, float screenHeight);
void drawStick(const TouchStick& stick, float screenHeight, float alpha = 1);

}  // namespace uidraw
}  // namespace eng

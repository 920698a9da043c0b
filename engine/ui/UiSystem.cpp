/*
 * Draws the canvases and loose sticks once per GUI pass and wraps the immediate-mode controls
 * around that. beginGui clears drawn_ and draws if the ImGui frame is already open; otherwise
 * endGui does it. Stick areas are refreshed last, even when nothing was drawn.
 */
#include "engine/ui/UiSystem.h"

#include <imgui/imgui.h>

#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/input/TouchStick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDraw.h"
#include "engine/ui/UiFrame.h"

namespace eng {

UiSystem* UiSystem::current() {
  Engine* e = Engine::currentOrNull();
  return e ? e->system<UiSystem>() : nullptr;
}

void UiSystem::beginGui() {
  Engine& e = engine();
  InputSystem* in = e.system<InputSystem>();
  drawn_ = false;
  if (uidraw::frameOpen()) drawCanvases(e, in);
  gui_.beginFrame(in, uidraw::frameOpen());
}

void UiSystem::endGui() {
  Engine& e = engine();
  InputSystem* in = e.system<InputSystem>();
  if (!drawn_ && uidraw::frameOpen()) drawCanvases(e, in);
  gui_.endFrame();
  updateStickAreas(e, in);
}

void UiSystem::drawCanvases(Engine& e, InputSystem* in) {
  drawn_ = true;
  const ImVec2 display = ImGui::GetIO().DisplaySize;
  // Must come before the size is read back, so that the layout below uses the current display
  // size.
  if (in && display.x > 0 && display.y > 0) in->setScreenSize({display.x, display.y});
  Vec2 screen = in ? in->screenSize() : Vec2{display.x, display.y};
  UiFrame frame = UiFrame::build(e, screen);
  uidraw::drawFrame(frame);
  // Sticks on a canvas were drawn with it; the others go on top.
  std::vector<TouchStick*> loose;
  for (TouchStick* s : TouchStick::enabledSticks(e))
    if (!frame.nodeOf(s->sceneObject())) loose.push_back(s);
  uidraw::drawSticks(loose, screen.y);
}

// Sticks placed on the UI take their areas from this frame's layout, for the
// next frame's input.
void UiSystem::updateStickAreas(Engine& e, InputSystem* in) {
  if (!in) return;
  auto sticks = TouchStick::enabledSticks(e);
  // Skips a second layout of the canvases when no stick has a RectTransform.
  bool onUi = false;
  for (TouchStick* s : sticks)
    if (s->sceneObject().getComponent<RectTransform>()) onUi = true;
  if (!onUi) return;
  UiFrame frame = UiFrame::build(e, in->screenSize());
  for (TouchStick* s : sticks) {
    const UiNode* n = frame.nodeOf(s->sceneObject());
    if (!n || !n->rect) continue;
    s->area = n->screenRect;
    // A filter already set is kept. This one lays the UI out anew on each call, so it judges the
    // press by the scene as it is then, not by this frame's layout.
    if (!s->pressFilter)
      s->pressFilter = [obj = &s->sceneObject()](Vec2 p) {
        InputSystem* input = obj->engine().system<InputSystem>();
        return !input || UiFrame::build(obj->engine(), input->screenSize()).pressReaches(*obj, p);
      };
  }
}

}  // namespace eng

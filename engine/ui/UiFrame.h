#pragma once
// One layout of every canvas: the UI objects in drawing order (back to
// front) with their rectangles on screen and the canvas-group state they
// inherit, and the hit test over them. Building it also runs the layout
// groups. It reads only the scene, so the UI's logic runs without a window.
#include <unordered_map>
#include <vector>

#include "engine/input/Rect.h"
#include "engine/math/Vec.h"
#include "engine/ui/CanvasGroup.h"

namespace eng {

class Canvas;
class Engine;
class RectTransform;
class SceneObject;
class Selectable;

struct UiNode {
  SceneObject* object = nullptr;
  RectTransform* rect = nullptr;  // none: the object spans its parent's rectangle
  Canvas* canvas = nullptr;       // the root canvas it belongs to
  float scale = 1;                // screen pixels per canvas unit
  Rect screenRect;                // pixels, origin bottom-left, y up
  GroupState group;
};

class UiFrame {
 public:
  // Lays out the active root canvases of `engine` on a screen of that size.
  static UiFrame build(const Engine& engine, Vec2 screenSize);

  const std::vector<UiNode>& nodes() const { return nodes_; }
  const UiNode* nodeOf(const SceneObject& obj) const;
  Vec2 screenSize() const { return screen_; }

  // The front-most object under `screenPoint` that catches pointer presses:
  // a raycast-target graphic or a self-drawn control whose canvas groups
  // block raycasts. Objects under a group with blocksRaycasts false are
  // passed through.
  SceneObject* raycast(Vec2 screenPoint) const;
  // The control that handles a press on `hit`: the first selectable on it
  // or above it (none: the press is caught but does nothing).
  static Selectable* handlerOf(SceneObject* hit);
  // Whether a press at `screenPoint` reaches `target`: its canvas groups
  // block raycasts, and nothing that catches presses lies in front of it
  // there (its own children aside).
  bool pressReaches(const SceneObject& target, Vec2 screenPoint) const;
  // Every enabled selectable of the frame, in drawing order.
  const std::vector<Selectable*>& selectables() const { return selectables_; }

 private:
  void visit(SceneObject& obj, const Rect& parentRect, const GroupState& parentGroup, Canvas& canvas, float scale,
             bool isRoot);

  Vec2 screen_;
  std::vector<UiNode> nodes_;
  std::unordered_map<const SceneObject*, std::size_t> index_;
  std::vector<Selectable*> selectables_;
};

}  // namespace eng

/*
 * Lists the enabled canvases in one process-wide registry and works out their scale. onEnable and
 * onDisable maintain the registry, with the destructor as a last removal; rootCanvases filters it
 * by engine and nesting, then sorts it.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"

namespace eng {
namespace {
std::vector<Canvas*>& registry() {
  static std::vector<Canvas*> canvases;
  return canvases;
}
}  // namespace

Canvas::~Canvas() { std::erase(registry(), this); }

void Canvas::onEnable() {
  if (std::find(registry().begin(), registry().end(), this) == registry().end()) registry().push_back(this);
}

void Canvas::onDisable() { std::erase(registry(), this); }

float Canvas::scaleFor(Vec2 screen) const {
  if (scaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
  // For a 1600x600 screen, an 800x600 reference and m = 0.5, the logs are 1 and 0, so the scale is
  // 2^0.5, about 1.41.
  float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  float logW = std::log2(screen.x / referenceResolution.x);
  float logH = std::log2(screen.y / referenceResolution.y);
  return std::exp2(logW + (logH - logW) * m);
}

std::vector<Canvas*> Canvas::rootCanvases(const Engine& engine) {
  std::vector<Canvas*> out;
  for (Canvas* c : registry()) {
    if (&c->sceneObject().engine() != &engine || !c->isActiveAndEnabled()) continue;
    const Transform* p = c->transform().parent();
    bool nested = false;
    // Only an enabled outer canvas makes this one nested; below a disabled one it still counts as
    // a root.
    for (; p && !nested; p = p->parent())
      if (Canvas* outer = p->sceneObject().getComponent<Canvas>(); outer && outer->enabled()) nested = true;
    if (!nested) out.push_back(c);
  }
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

}  // namespace eng

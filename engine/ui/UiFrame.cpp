/*
 * Flattens the active UI objects under the root canvases into a list of nodes and answers hit
 * tests against it. build() starts a depth-first visit() per root canvas; a parent is stored
 * before its children, so list order is drawing order and a later node lies in front. Layout works
 * in canvas units, and rectangles are scaled to pixels when stored. Nodes hold plain pointers, so
 * a frame must not be used after its objects are destroyed.
 */
#include "engine/ui/UiFrame.h"

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace eng {

UiFrame UiFrame::build(const Engine& engine, Vec2 screenSize) {
  UiFrame f;
  f.screen_ = screenSize;
  for (Canvas* c : Canvas::rootCanvases(engine)) {
    float scale = c->scaleFor(screenSize);
    // Dividing by the scale gives the root its size in canvas units: 1600 by 1200 at scale 2
    // becomes 800 by 600.
    Rect root{0, 0, screenSize.x / scale, screenSize.y / scale};
    GroupState above;
    // A root canvas may sit below ordinary objects, whose group state it must inherit although
    // they get no node.
    if (const Transform* p = c->transform().parent()) above = groupStateOf(p->sceneObject());
    f.visit(c->sceneObject(), root, above, *c, scale, true);
  }
  return f;
}

void UiFrame::visit(SceneObject& obj, const Rect& parentRect, const GroupState& parentGroup, Canvas& canvas,
                    float scale, bool isRoot) {
  // Returning here drops the whole subtree, so children of an inactive object get no nodes either.
  if (!obj.activeSelf()) return;
  UiNode node;
  node.object = &obj;
  node.rect = obj.getComponent<RectTransform>();
  node.canvas = &canvas;
  node.scale = scale;
  Rect r = (node.rect && !isRoot) ? node.rect->rectIn(parentRect) : parentRect;
  node.screenRect = {r.x * scale, r.y * scale, r.width * scale, r.height * scale};
  node.group = combineGroups(parentGroup, obj);
  if (node.rect) node.rect->screenRect_ = node.screenRect;
  // The size before the push is the index this node is about to get.
  index_[&obj] = nodes_.size();
  nodes_.push_back(node);
  for (Selectable* s : obj.getComponents<Selectable>())
    if (s->enabled()) selectables_.push_back(s);

  const auto& children = obj.transform().children();
  for (LayoutGroup* g : obj.getComponents<LayoutGroup>()) {
    if (!g->enabled()) continue;
    std::vector<RectTransform*> laid;
    for (Transform* ch : children)
      if (ch->sceneObject().activeSelf())
        if (auto* rt = ch->sceneObject().getComponent<RectTransform>()) laid.push_back(rt);
    // Runs before the children are visited, because their rectangles are computed in those visits.
    g->arrange(r, laid);
    break;  // the first enabled group owns the children
  }
  GroupState group = node.group;
  for (std::size_t i = 0; i < children.size(); ++i) visit(children[i]->sceneObject(), r, group, canvas, scale, false);
}

const UiNode* UiFrame::nodeOf(const SceneObject& obj) const {
  auto it = index_.find(&obj);
  return it == index_.end() ? nullptr : &nodes_[it->second];
}

SceneObject* UiFrame::raycast(Vec2 p) const {
  // Walks from the last node back, so the first match is the front-most.
  for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
    if (!it->group.blocksRaycasts || !it->screenRect.contains(p)) continue;
    SceneObject& o = *it->object;
    for (Graphic* g : o.getComponents<Graphic>())
      if (g->enabled() && g->raycastTarget) return &o;
    for (Selectable* s : o.getComponents<Selectable>())
      if (s->enabled() && s->drawsItself()) return &o;
  }
  return nullptr;
}

bool UiFrame::pressReaches(const SceneObject& target, Vec2 p) const {
  const UiNode* self = nodeOf(target);
  if (!self) return false;
  if (!self->group.blocksRaycasts) return false;
  SceneObject* hit = raycast(p);
  if (!hit || hit->transform().isChildOf(target.transform())) return true;
  // Both pointers lead into nodes_, so comparing them compares drawing order.
  return nodeOf(*hit) < self;  // the element caught is drawn behind the target
}

Selectable* UiFrame::handlerOf(SceneObject* hit) {
  for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
    for (Selectable* s : t->sceneObject().getComponents<Selectable>())
      if (s->enabled()) return s;
  return nullptr;
}

}  // namespace eng

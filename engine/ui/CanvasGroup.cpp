/*
 * Works out an object's alpha, interactivity and pointer blocking by folding the enabled groups on
 * each object into its parent's state, from the root down.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <vector>

#include "engine/core/SceneObject.h"

namespace eng {

GroupState combineGroups(const GroupState& parent, const SceneObject& obj) {
  GroupState s = parent;
  for (CanvasGroup* g : obj.getComponents<CanvasGroup>()) {
    if (!g->enabled()) continue;
    if (g->ignoreParentGroups) s = GroupState{};
    s.alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
    s.interactable = s.interactable && g->interactable;
    s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
  }
  return s;
}

GroupState groupStateOf(const SceneObject& obj) {
  std::vector<const SceneObject*> chain;
  // Collected upwards but applied backwards, because a group that ignores its parents must reset
  // only what lies above it.
  for (const Transform* t = &obj.transform(); t; t = t->parent()) chain.push_back(&t->sceneObject());
  GroupState s;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) s = combineGroups(s, **it);
  return s;
}

}  // namespace eng

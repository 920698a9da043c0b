/*
 * Works out the effective active state of an object and attaches its components. An object counts
 * as active only if it and all its ancestors have their own flag set, so a change is reported to
 * the engine only when that combined state flips.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Engine.h"

namespace eng {

SceneObject::SceneObject(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

bool SceneObject::activeInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (!t->sceneObject().activeSelf_) return false;
  return true;
}

void SceneObject::setActive(bool active) {
  if (active == activeSelf_) return;
  // Must be read before the flag changes. Under an inactive parent it is false both before and
  // after, so no callbacks run.
  bool was = activeInHierarchy();
  activeSelf_ = active;
  onHierarchyActiveChanged(was);
}

void SceneObject::onHierarchyActiveChanged(bool wasActive) {
  bool now = activeInHierarchy();
  if (now == wasActive) return;
  if (now)
    engine_->activateSubtree(*this);
  else
    engine_->deactivateSubtree(*this);
}

void SceneObject::attach(std::unique_ptr<Component> c) {
  Component& ref = *c;
  // The owner is set before onAttach runs, so the component can already reach its object there.
  ref.owner_ = this;
  // Objects with components usually get several: one allocation for the first few.
  if (components_.empty()) components_.reserve(4);
  components_.push_back(std::move(c));
  ref.onAttach();
  if (auto* b = asBehaviour(&ref)) engine_->registerBehaviour(*b);
}

}  // namespace eng

#include "engine/core/SceneObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace eng {

SceneObject::SceneObject(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::setLayer(int layer) {
  if (layer < 0 || layer > 31) {
    logLine("Layer " + std::to_string(layer) + " of '" + name_ + "' refused: layers run from 0 to 31");
    return;
  }
  layer_ = layer;
}

bool SceneObject::activeInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (!t->sceneObject().activeSelf_) return false;
  return true;
}

void SceneObject::setActive(bool active) {
  if (active == activeSelf_) return;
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
  ref.owner_ = this;
  // Objects with components usually get several: one allocation for the first few.
  if (components_.empty()) components_.reserve(4);
  components_.push_back(std::move(c));
  ref.onAttach();
  if (auto* b = asBehaviour(&ref)) engine_->registerBehaviour(*b);
}

}  // namespace eng

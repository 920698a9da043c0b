#include "engine/core/SceneObject.h"

#include <mutex>
#include <unordered_set>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace eng {
namespace {

// Every tag ever set, once each; objects point into it. Tags are designer
// names, few in any game, so the set only grows by a handful. Its entries
// never move, so objects on other threads read theirs without the lock.
const std::string* sharedTag(std::string tag) {
  static std::mutex mutex;
  static std::unordered_set<std::string> tags;
  std::lock_guard<std::mutex> lock(mutex);
  return &*tags.insert(std::move(tag)).first;
}

const std::string* untagged() {
  static const std::string* const tag = sharedTag(SceneObject::kUntagged);
  return tag;
}

}  // namespace

SceneObject::SceneObject(Engine& engine, std::string&& name)
    : engine_(&engine), name_(std::move(name)), tag_(untagged()), transform_(*this) {}

void SceneObject::setTag(std::string t) {
  if (*tag_ != t) tag_ = sharedTag(std::move(t));
}

SceneObject::~SceneObject() = default;

void SceneObject::setLayer(int layer) {
  if (layer < 0 || layer > 31) {
    logLine("Layer " + std::to_string(layer) + " of '" + name_ + "' refused: layers run from 0 to 31");
    return;
  }
  layer_ = static_cast<std::uint8_t>(layer);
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
  components_.push_back(std::move(c));
  ref.onAttach();
  if (auto* b = asBehaviour(&ref)) engine_->registerBehaviour(*b);
}

}  // namespace eng

#include "engine/core/SceneObject.h"

#include <mutex>
#include <new>
#include <unordered_set>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace eng {
namespace {

// Every tag ever set and every shared name, once each; objects point into
// it. Tags and template names are designer names, few in any game, so the
// set only grows by a handful. Its entries never move, so objects on other
// threads read theirs without the lock.
const std::string* sharedText(std::string text) {
  static std::mutex mutex;
  static std::unordered_set<std::string> texts;
  std::lock_guard<std::mutex> lock(mutex);
  return &*texts.insert(std::move(text)).first;
}

const std::string* untagged() {
  static const std::string* const tag = sharedText(SceneObject::kUntagged);
  return tag;
}

}  // namespace

SharedName::SharedName(std::string text) : text_(sharedText(std::move(text))) {}

SceneObject::SceneObject(Engine& engine, std::string&& name)
    : engine_(&engine), ownName_(std::move(name)), tag_(untagged()), transform_(*this) {}

SceneObject::SceneObject(Engine& engine, const ObjectSettings& s)
    : activeSelf_(s.activeSelf),
      static_(s.isStatic),
      layer_(s.layer),
      namedShared_(true),
      engine_(&engine),
      sharedName_(&s.name.text()),
      tag_(&s.tag.text()),
      transform_(*this, s.localPosition, s.localRotation, s.localScale) {}

void SceneObject::setName(std::string n) {
  if (namedShared_) {
    new (&ownName_) std::string(std::move(n));
    namedShared_ = false;
  } else {
    ownName_ = std::move(n);
  }
}

void SceneObject::setTag(std::string t) {
  if (*tag_ != t) tag_ = sharedText(std::move(t));
}

void SceneObject::setLayer(int layer) {
  if (layer < 0 || layer > 31) {
    logLine("Layer " + std::to_string(layer) + " of '" + name() + "' refused: layers run from 0 to 31");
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
  // Must be read before the flag changes. Under an inactive parent it is false both before and
  // after, so no callbacks run.
  bool was = activeInHierarchy();
  activeSelf_ = active;
  onHierarchyActiveChanged(was);
}

void SceneObject::onHierarchyActiveChanged(bool wasActive) {
  if (bool now = activeInHierarchy(); now != wasActive) hierarchyActiveChanged(now);
}

void SceneObject::hierarchyActiveChanged(bool now) {
  if (now)
    engine_->activateSubtree(*this);
  else
    engine_->deactivateSubtree(*this);
}

void SceneObject::attachedBehaviour(Component& behaviour) {
  scripted_ = true;
  engine_->registerBehaviour(*asBehaviour(&behaviour));
}

}  // namespace eng

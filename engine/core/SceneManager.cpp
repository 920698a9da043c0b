/*
 * Keeps the build list and holds load requests until takeDueLoad picks one. A request only records
 * an index or an operation, and a later one replaces an earlier one of its kind. The picked index
 * then passes through beginLoad, its builder and finishLoad, in that order.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace eng {

int SceneManager::addScene(std::string name, Builder build) {
  scenes_.push_back({std::move(name), std::move(build)});
  return static_cast<int>(scenes_.size()) - 1;
}

// A negative index converts to a huge one, so at() throws for it too.
const std::string& SceneManager::sceneName(int buildIndex) const {
  return scenes_.at(static_cast<std::size_t>(buildIndex)).name;
}

int SceneManager::buildIndexOf(const std::string& name) const {
  // The first match wins, so a later scene of the same name is reachable only by index.
  for (std::size_t i = 0; i < scenes_.size(); ++i)
    if (scenes_[i].name == name) return static_cast<int>(i);
  return -1;
}

bool SceneManager::loadScene(const std::string& name) {
  int i = buildIndexOf(name);
  if (i < 0) {
    logLine("Scene '" + name + "' is not in the build list; not loaded");
    return false;
  }
  return loadScene(i);
}

bool SceneManager::loadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCount()) {
    logLine("Scene build index " + std::to_string(buildIndex) + " is not in the build list; not loaded");
    return false;
  }
  pendingLoad_ = buildIndex;
  return true;
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(const std::string& name) {
  int i = buildIndexOf(name);
  if (i < 0) {
    logLine("Scene '" + name + "' is not in the build list; not loaded");
    return nullptr;
  }
  return loadSceneAsync(i);
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCount()) {
    logLine("Scene build index " + std::to_string(buildIndex) + " is not in the build list; not loaded");
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  op->buildIndex_ = buildIndex;
  // A replaced operation stays with its holders but never becomes done.
  pendingAsync_ = op;
  return op;
}

int SceneManager::takeDueLoad() {
  if (pendingLoad_ >= 0) {
    const int buildIndex = pendingLoad_;
    pendingLoad_ = -1;
    pendingAsync_.reset();
    return buildIndex;
  }
  if (!pendingAsync_) return -1;
  AsyncOperation& op = *pendingAsync_;
  // Three calls climb to 0.3, 0.6 and 0.9; the fourth is the earliest to hand out the index.
  if (op.progress_ < 0.9f) {
    op.progress_ = std::min(0.9f, op.progress_ + 0.3f);
    return -1;
  }
  if (!op.allowSceneActivation) return -1;
  activating_ = std::move(pendingAsync_);
  return activating_->buildIndex_;
}

SceneManager::Builder SceneManager::beginLoad(int buildIndex) {
  const Entry& entry = scenes_.at(static_cast<std::size_t>(buildIndex));
  active_ = {entry.name, buildIndex};
  return entry.build;
}

void SceneManager::finishLoad() {
  const SceneInfo loaded = active_;
  // Listeners run first, so they still see the operation at 0.9 and not done.
  sceneLoaded.invoke(loaded);
  if (auto op = std::move(activating_)) {
    op->progress_ = 1.0f;
    op->done_ = true;
  }
}

}  // namespace eng

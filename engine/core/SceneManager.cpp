/*
 * Keeps the build list and records load requests; no scene is switched here. A name is first
 * resolved to its build index, then the index overload checks the range and stores the request in
 * pendingLoad_ or pendingAsync_, which Engine can reach as a friend.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Log.h"

namespace eng {

int SceneManager::addScene(std::string name, Builder build) {
  scenes_.push_back({std::move(name), std::move(build)});
  return static_cast<int>(scenes_.size()) - 1;
}

const std::string& SceneManager::sceneName(int buildIndex) const {
  // at() throws for an index outside the list; -1 becomes a huge unsigned value and throws too.
  return scenes_.at(static_cast<std::size_t>(buildIndex)).name;
}

int SceneManager::buildIndexOf(const std::string& name) const {
  // With duplicate names the first one added wins; later ones can be reached by index only.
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
  // There is a single slot: asking for scene 2 and then 3 before the request is taken up leaves
  // only 3.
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
  // The operation is shared with the caller, who polls it for progress. A second call replaces the
  // pending one.
  pendingAsync_ = op;
  return op;
}

}  // namespace eng

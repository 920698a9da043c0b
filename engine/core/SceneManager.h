#pragma once
// Scenes are named builders in a build list; the build index is the position
// in that list. Loading replaces the scene at the end of the frame: every
// object not marked persistent is destroyed, the builder runs, and
// `sceneLoaded` fires after the new objects exist and before their first frame.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace eng {

class Engine;

struct SceneInfo {
  std::string name;
  int buildIndex = -1;
};

// A background load. Progress climbs to 0.9 over a few frames; with
// allowSceneActivation false it waits there; once allowed, the scene is
// switched at the end of that frame, progress becomes 1 and isDone true.
class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;

 private:
  friend class Engine;
  friend class SceneManager;
  int buildIndex_ = -1;
  float progress_ = 0;
  bool done_ = false;
};

class SceneManager {
 public:
  using Builder = std::function<void(Engine&)>;

  // Appends a scene to the build list and returns its build index.
  int addScene(std::string name, Builder build);
  int sceneCount() const { return static_cast<int>(scenes_.size()); }
  const std::string& sceneName(int buildIndex) const;
  // -1 when no scene of that name is in the build list.
  int buildIndexOf(const std::string& name) const;

  // Unknown names and indices are refused with a log line; false then.
  bool loadScene(const std::string& name);
  bool loadScene(int buildIndex);
  std::shared_ptr<AsyncOperation> loadSceneAsync(const std::string& name);
  std::shared_ptr<AsyncOperation> loadSceneAsync(int buildIndex);

  const SceneInfo& activeScene() const { return active_; }
  Event<const SceneInfo&> sceneLoaded;

 private:
  friend class Engine;
  struct Entry {
    std::string name;
    Builder build;
  };
  std::vector<Entry> scenes_;
  SceneInfo active_;
  int pendingLoad_ = -1;
  std::shared_ptr<AsyncOperation> pendingAsync_;
};

}  // namespace eng

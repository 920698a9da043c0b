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
  // The engine's part of a load, at the end of every frame: takeDueLoad says
  // which scene to switch to now (-1: none); the engine clears the old
  // scene, builds the new one with the builder beginLoad hands out, and calls
  // finishLoad once the new objects exist. A requested load wins over a
  // background one, which it cancels; a background load climbs by 0.3 a
  // frame to 0.9 and is due once its activation is allowed.
  int takeDueLoad();
  // Marks the scene active; the builder is a copy, since it may add scenes.
  Builder beginLoad(int buildIndex);
  // Completes the background load that was switched to, if any, after
  // firing sceneLoaded.
  void finishLoad();

  struct Entry {
    std::string name;
    Builder build;
  };
  std::vector<Entry> scenes_;
  SceneInfo active_;
  int pendingLoad_ = -1;
  std::shared_ptr<AsyncOperation> pendingAsync_;
  std::shared_ptr<AsyncOperation> activating_;
};

}  // namespace eng

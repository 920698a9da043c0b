#pragma once
// The engine: owns the scene objects, runs the frame loop, the stepped tasks,
// the delayed calls, deferred destruction and scene loading. One engine is
// current at a time on a thread (Engine::current(): the one running a frame,
// else the newest one alive on the thread); scripts reach it through the free
// functions at the end of this header. Engines on different threads share
// nothing: each thread has its own current engine, global random generator,
// log capture and object ids.
#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"

namespace eng {

class Engine;

namespace detail {
// The engine whose frame (or teardown) runs on this thread, and the newest
// engine alive on it; Engine::current() reads them inline (every template
// copy asks).
extern thread_local constinit Engine* runningEngine;
extern thread_local constinit Engine* newestEngine;
[[noreturn]] void noEngineRunning();
}  // namespace detail

// A platform piece that takes part in the frame (input, physics, animation,
// rendering, UI). Each hook runs at its place in the frame order, and
// engine() is the engine the system was added to, so a hook never has to
// look the engine up.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void input() {}
  virtual void physicsStep(float /*fixedDelta*/) {}
  virtual void animate() {}
  virtual void render() {}
  virtual void beginGui() {}
  virtual void endGui() {}
  virtual void endOfFrame() {}

  // Set by Engine::addSystem before the system takes part in any frame.
  Engine& engine() const { return *engine_; }

 private:
  friend class Engine;
  Engine* engine_ = nullptr;
};

struct TaskRecord {
  // One per started task, freed once it has ended: from the object pool.
  static void* operator new(std::size_t size) { return pool::allocate(size); }
  static void operator delete(void* p, std::size_t size) noexcept { pool::release(p, size); }

  enum class Wait { None, NextFrame, Seconds, Task };
  std::uint64_t id = 0;
  Behaviour* owner = nullptr;
  Task::Handle handle;
  Wait wait = Wait::None;
  std::uint64_t resumeFrame = 0;
  double resumeTime = 0;
  std::uint64_t waitTask = 0;
  bool running = false;
  bool finished = false;
  bool stopRequested = false;
};

class Engine {
 public:
  struct Config {
    // Frame time used by runFrames (headless runs are reproducible to the bit).
    float headlessFrameTime = 1.0f / 60.0f;
  };

  Engine();
  explicit Engine(Config cfg);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& current() {
    Engine* e = currentOrNull();
    if (!e) detail::noEngineRunning();
    return *e;
  }
  static Engine* currentOrNull() { return detail::runningEngine ? detail::runningEngine : detail::newestEngine; }

  // ---- scene objects
  SceneObject& createObject(std::string name = "GameObject", Transform* parent = nullptr);
  // A new object with the given settings, the last child of `parent`. It
  // has no components yet, so whatever the parent's state nothing is woken
  // or disabled (the objects of a template copy).
  SceneObject& createObject(const ObjectSettings& settings, Transform* parent = nullptr) {
    return createFromSettings(settings, parent);
  }
  // Destruction takes effect at the end of the frame (or after `delay`
  // seconds of scaled time, at the end of the frame in which it falls due).
  void destroy(SceneObject* obj, float delay = 0);
  void destroy(Component* c, float delay = 0);
  // Immediate destruction, for tools and clean-up outside the frame loop:
  // the callbacks run and the object is gone from every look-up at once.
  // Called from inside a callback, the memory is kept until the end of the
  // frame, so that the code running up the stack never sees it freed.
  void destroyImmediate(SceneObject* obj);
  void dontDestroyOnLoad(SceneObject& obj);
  const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }
  std::size_t objectCount() const { return liveObjects_; }

  // Look-ups return the first match in creation order among active objects
  // (includeInactive widens that to every object).
  SceneObject* find(const std::string& name) const;
  SceneObject* findWithTag(const std::string& tag) const;
  std::vector<SceneObject*> findObjectsWithTag(const std::string& tag) const;
  template <class T>
  T* findObjectOfType(bool includeInactive = false) const {
    for (auto& o : objects_)
      if (!o->destroyed_ && (includeInactive || o->activeInHierarchy()))
        if (T* p = o->getComponent<T>()) return p;
    return nullptr;
  }
  template <class T>
  std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (auto& o : objects_)
      if (!o->destroyed_ && (includeInactive || o->activeInHierarchy()))
        for (T* p : o->getComponents<T>()) out.push_back(p);
    return out;
  }

  // While a BuildScope lives, new behaviours wait with awake and onEnable
  // until the outermost scope ends, so that the builder can set their fields
  // first (as a scene or template file would before the scripts wake).
  class BuildScope {
   public:
    explicit BuildScope(Engine& e) : engine_(e) { ++engine_.buildDepth_; }
    // Most scopes (a template copy without scripts) have nothing to wake.
    ~BuildScope() {
      if (--engine_.buildDepth_ == 0 && !engine_.pendingWake_.empty()) engine_.wakePending();
    }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

   private:
    Engine& engine_;
  };

  // ---- frame loop
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  // Runs one frame of `realDelta` seconds.
  void frame(float realDelta);
  // Runs n frames of the headless frame time.
  void runFrames(int n);
  const Config& config() const { return config_; }

  SceneManager& scenes() { return scenes_; }

  template <class T, class... A>
  T& addSystem(A&&... args) {
    auto s = std::make_unique<T>(std::forward<A>(args)...);
    s->engine_ = this;
    T& ref = *s;
    systems_.push_back(std::move(s));
    return ref;
  }
  template <class T>
  T* system() const {
    for (auto& s : systems_)
      if (auto* p = dynamic_cast<T*>(s.get())) return p;
    return nullptr;
  }

  // Every behaviour in creation order (nullptr where one was destroyed this frame).
  // The list may grow while a frame runs: iterate it by index.
  const std::vector<Behaviour*>& behaviours() const { return behaviours_; }

  // ---- stepped tasks and delayed calls (Behaviour forwards here)
  TaskHandle startTask(Behaviour& owner, Task task);
  void stopTask(TaskHandle h);
  void stopTasksOf(Behaviour& owner);
  bool taskRunning(TaskHandle h) const;
  void invoke(Behaviour& owner, const std::string& name, float seconds);
  void cancelInvoke(Behaviour& owner, const std::string* name);
  bool isInvoking(const Behaviour& owner, const std::string& name) const;
  TaskRecord* taskRecord(std::uint64_t id) const;

 private:
  friend class SceneObject;
  friend class Behaviour;
  friend struct NextFrameAwaiter;
  friend struct WaitSecondsAwaiter;
  friend struct WaitTaskAwaiter;

  struct Invocation {
    Ref<Behaviour> owner;
    std::string name;
    double due;
    std::uint64_t minFrame;
  };
  struct TimedDestroy {
    Ref<Object> target;
    bool isObject;
    double due;
  };

  // Calls fn on every system by index, so a hook may add a system safely.
  template <class F>
  void forEachSystem(F&& fn) {
    for (std::size_t i = 0; i < systems_.size(); ++i) fn(*systems_[i]);
  }
  friend class TemplateLibrary;
  // Takes a new object into the scene, under `parent`.
  SceneObject& adopt(std::unique_ptr<SceneObject>&& made, Transform* parent);
  // createObject(settings, parent), inline in the loop that makes a
  // template copy's objects.
  [[gnu::always_inline]] SceneObject& createFromSettings(const ObjectSettings& settings, Transform* parent) {
    objects_.push_back(std::make_unique<SceneObject>(*this, settings));
    ++liveObjects_;
    SceneObject& o = *objects_.back();
    // All that setParent(parent, false) would do for it: an object without
    // children cannot make a loop, and without components has nothing to wake.
    if (parent && !parent->sceneObject().destroyed_)
      o.transform().linkUnder(*parent);
    else if (parent)
      o.transform().setParent(parent, false);  // refused, with its log line
    return o;
  }
  void registerBehaviour(Behaviour& b);
  void wake(Behaviour& b);           // awake + onEnable as the object's state asks
  void wakePending();                // the behaviours the outermost build scope held back
  void activateSubtree(SceneObject& o);
  void deactivateSubtree(SceneObject& o);
  void disableBehaviour(Behaviour& b);
  // Counts the user callbacks in progress; while any runs, nothing is freed.
  struct CallbackScope {
    explicit CallbackScope(Engine& e) : engine(e) { ++engine.callbackDepth_; }
    ~CallbackScope() { --engine.callbackDepth_; }
    CallbackScope(const CallbackScope&) = delete;
    CallbackScope& operator=(const CallbackScope&) = delete;
    Engine& engine;
  };
  void runFixedStep();
  void runPendingStarts();
  void runTasksAndInvokes();
  void resumeTask(TaskRecord& r);
  void finishTask(TaskRecord& r);
  void runDestruction();
  // Inline, for the leaf without behaviours that most destructions take;
  // any other tree goes through destroyTreeNow.
  [[gnu::always_inline]] inline void destroyObjectNow(SceneObject& o);
  void destroyTreeNow(SceneObject& root);
  // True when a behaviour has been attached to an object of the tree.
  static bool anyScripted(const SceneObject& root);
  // Takes a tree without behaviours out of the scene, parents before their
  // children (no callback can run, so one walk does it all).
  void destroyPlainTree(SceneObject& o);
  // The disabling and onDestroy callbacks of the dying objects past `base`
  // on the dying stack, with whatever they attach below them.
  void runDestroyCallbacks(std::size_t base);
  // A dying object whose parent survives cuts its link to it.
  [[gnu::always_inline]] void leaveSurvivingParent(SceneObject& o);
  // Takes a dying object out of the scene: flags, Refs and look-ups.
  // Inline: clearing a level takes every object through it.
  [[gnu::always_inline]] void markDestroyed(SceneObject& o);
  void destroyComponentNow(Component& c);
  static void collectSubtree(SceneObject& o, std::vector<SceneObject*>& out);
  // Parents whose lists still hold children that left by destruction drop
  // them (before those children are freed).
  void dropLeftChildren();
  void compact();
  void runSceneLoad();

  Config config_;
  Time time_;
  double fixedAccumulator_ = 0;
  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::size_t liveObjects_ = 0;
  std::vector<Behaviour*> behaviours_;
  std::vector<Ref<Behaviour>> startQueue_;
  std::vector<Ref<Behaviour>> pendingWake_;
  int buildDepth_ = 0;
  // Objects whose destruction was requested. One may be destroyed meanwhile
  // (at once, or with the scene): it then reads as destroyed, and compact()
  // takes it off this list before it frees it.
  std::vector<SceneObject*> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  std::vector<TimedDestroy> timedDestroys_;
  std::vector<std::unique_ptr<TaskRecord>> tasks_;
  std::uint64_t nextTaskId_ = 1;
  std::vector<Invocation> invocations_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  SceneManager scenes_;
  bool needsCompact_ = false;
  std::vector<Transform*> leftParents_;  // see Transform::leaveParent
  std::vector<SceneObject*> dyingStack_;  // the objects destroyObjectNow calls in progress take
  int callbackDepth_ = 0;
};

// ---- the engine as scripts see it
inline Engine& engine() { return Engine::current(); }
inline Time& time() { return Engine::current().time(); }
inline float deltaTime() { return Engine::current().time().deltaTime(); }
inline SceneObject& createObject(std::string name = "GameObject", Transform* parent = nullptr) {
  return Engine::current().createObject(std::move(name), parent);
}
inline void destroy(SceneObject* o, float delay = 0) { Engine::current().destroy(o, delay); }
inline void destroy(Component* c, float delay = 0) { Engine::current().destroy(c, delay); }
inline SceneObject* findWithTag(const std::string& tag) { return Engine::current().findWithTag(tag); }
inline SceneObject* findObject(const std::string& name) { return Engine::current().find(name); }
template <class T>
T* findObjectOfType(bool includeInactive = false) {
  return Engine::current().findObjectOfType<T>(includeInactive);
}

}  // namespace eng

#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/ScriptGuard.h"

namespace eng {
namespace detail {
thread_local constinit Engine* runningEngine = nullptr;
// liveEngines().back(), kept apart so that finding the current engine reads
// two plain thread-local pointers.
thread_local constinit Engine* newestEngine = nullptr;
[[noreturn, gnu::cold]] void noEngineRunning() { throw std::logic_error("no engine is running"); }
}  // namespace detail

namespace {
// Engines alive on this thread, oldest first; the current one is the engine
// whose frame (or teardown) is running, else the newest. Engines may end in
// any order. Engines on other threads are never current here, so each
// thread can run engines of its own.
std::vector<Engine*>& liveEngines() {
  thread_local std::vector<Engine*> engines;
  return engines;
}

// Makes an engine current for a while (its frame, its teardown).
struct Running {
  explicit Running(Engine* e) : saved(detail::runningEngine) { detail::runningEngine = e; }
  ~Running() { detail::runningEngine = saved; }
  Engine* saved;
};
}  // namespace

Engine::Engine() : Engine(Config{}) {}

Engine::Engine(Config cfg) : config_(cfg) {
  liveEngines().push_back(this);
  detail::newestEngine = this;
}

Engine::~Engine() {
  {
    // Tear the scene down without callbacks into a half-destroyed engine:
    // first the coroutine frames, then the objects, newest first (children
    // before their parents as a rule), then the systems they may talk to.
    Running running(this);
    for (auto& r : tasks_)
      if (r->handle) r->handle.destroy();
    tasks_.clear();
    invocations_.clear();
    dropLeftChildren();
    while (!objects_.empty()) objects_.pop_back();
    systems_.clear();
  }
  if (detail::runningEngine == this) detail::runningEngine = nullptr;
  std::erase(liveEngines(), this);
  detail::newestEngine = liveEngines().empty() ? nullptr : liveEngines().back();
}

// ---------------------------------------------------------------- objects

SceneObject& Engine::createObject(std::string name, Transform* parent) {
  return adopt(std::make_unique<SceneObject>(*this, std::move(name)), parent);
}

SceneObject& Engine::adopt(std::unique_ptr<SceneObject>&& made, Transform* parent) {
  objects_.push_back(std::move(made));
  ++liveObjects_;
  SceneObject& o = *objects_.back();
  if (parent) o.transform().setParent(parent, false);
  return o;
}

void Engine::destroy(SceneObject* obj, float delay) {
  if (!obj || obj->destroyed_) return;
  if (delay > 0) {
    timedDestroys_.push_back({Ref<Object>(obj), true, time_.time + delay});
    return;
  }
  if (obj->destroyRequested_) return;
  obj->destroyRequested_ = true;
  destroyQueue_.push_back(obj);
}

void Engine::destroy(Component* c, float delay) {
  if (!c || c->destroyRequested_) return;
  if (delay > 0) {
    timedDestroys_.push_back({Ref<Object>(c), false, time_.time + delay});
    return;
  }
  c->destroyRequested_ = true;
  componentDestroyQueue_.push_back(Ref<Component>(c));
}

void Engine::destroyImmediate(SceneObject* obj) {
  if (!obj || obj->destroyed_) return;
  destroyObjectNow(*obj);
  // Inside a callback (a frame, a task, an awake...) the caller up the stack
  // may still hold this object or iterate the lists; free it at the end of
  // the frame instead.
  if (callbackDepth_ == 0) compact();
}

void Engine::dontDestroyOnLoad(SceneObject& obj) {
  SceneObject& root = obj.transform().root().sceneObject();
  root.persistent_ = true;
}

SceneObject* Engine::find(const std::string& name) const {
  for (auto& o : objects_)
    if (!o->destroyed_ && o->name() == name && o->activeInHierarchy()) return o.get();
  return nullptr;
}

SceneObject* Engine::findWithTag(const std::string& tag) const {
  for (auto& o : objects_)
    if (!o->destroyed_ && o->tag() == tag && o->activeInHierarchy()) return o.get();
  return nullptr;
}

std::vector<SceneObject*> Engine::findObjectsWithTag(const std::string& tag) const {
  std::vector<SceneObject*> out;
  for (auto& o : objects_)
    if (!o->destroyed_ && o->tag() == tag && o->activeInHierarchy()) out.push_back(o.get());
  return out;
}

// ---------------------------------------------------------------- behaviour lifecycle

void Engine::wakePending() {
  // Wake in the order the behaviours were added. The list is taken over
  // first: an awake that builds objects in a scope of its own wakes those
  // itself, within that awake, and must not wake the rest of this batch.
  std::vector<Ref<Behaviour>> batch;
  batch.swap(pendingWake_);
  for (auto& r : batch)
    if (Behaviour* b = r.get(); b && !b->destroyRequested() && b->sceneObject().activeInHierarchy()) wake(*b);
}

void Engine::registerBehaviour(Behaviour& b) {
  behaviours_.push_back(&b);
  if (buildDepth_ > 0) {
    pendingWake_.push_back(Ref<Behaviour>(b));
  } else if (b.sceneObject().activeInHierarchy()) {
    wake(b);
  }
}

void Engine::wake(Behaviour& b) {
  if (buildDepth_ > 0) {
    pendingWake_.push_back(Ref<Behaviour>(b));
    return;
  }
  if (!b.sceneObject().activeInHierarchy() || b.destroyRequested()) return;
  CallbackScope scope(*this);
  // Guarded like every other callback: wake often runs from the end of a
  // build scope (a scene load, a template copy), a destructor that must not
  // let an error escape. A failed awake still lets onEnable and start run.
  if (!b.awoken_) {
    b.awoken_ = true;
    guarded(b, "awake", [&b] { b.awake(); });
  }
  if (b.enabled_ && !b.enabledCalled_ && !b.destroyRequested() && b.sceneObject().activeInHierarchy()) {
    b.enabledCalled_ = true;
    guarded(b, "onEnable", [&b] { b.onEnable(); });
    if (!b.started_ && !b.startQueued_) {
      b.startQueued_ = true;
      startQueue_.push_back(Ref<Behaviour>(b));
    }
  }
}

void Engine::disableBehaviour(Behaviour& b) {
  if (!b.enabledCalled_) return;
  CallbackScope scope(*this);
  b.enabledCalled_ = false;
  guarded(b, "onDisable", [&b] { b.onDisable(); });
}

void Engine::activateSubtree(SceneObject& o) {
  if (!o.activeSelf()) return;
  // Copy: callbacks may add components or children.
  std::vector<Behaviour*> bs;
  for (auto& c : o.components_)
    if (auto* b = asBehaviour(c.get())) bs.push_back(b);
  for (Behaviour* b : bs) wake(*b);
  auto children = o.transform().children();
  for (Transform* ch : children) activateSubtree(ch->sceneObject());
}

void Engine::deactivateSubtree(SceneObject& o) {
  std::vector<Behaviour*> bs;
  for (auto& c : o.components_)
    if (auto* b = asBehaviour(c.get())) bs.push_back(b);
  for (Behaviour* b : bs) {
    disableBehaviour(*b);
    stopTasksOf(*b);
  }
  auto children = o.transform().children();
  for (Transform* ch : children)
    if (ch->sceneObject().activeSelf()) deactivateSubtree(ch->sceneObject());
}

// ---------------------------------------------------------------- the frame
//
// One frame, in this order:
//   1. input                      (systems: input)
//   2. fixed steps, as many as the scaled time asks: fixed updates, then the
//      physics step with its trigger and collision callbacks
//   3. pending starts             (start, once, before a behaviour's first update)
//   4. updates
//   5. stepped tasks and delayed calls that are due
//   6. late updates
//   7. animation and the IK pass  (systems: animate)
//   8. rendering and image effects (systems: render)
//   9. the GUI pass               (systems: beginGui, onGUI of behaviours, endGui)
//  10. end of frame: deferred destruction, then a requested scene load
//      (systems: endOfFrame last)

void Engine::frame(float realDelta) {
  Running running(this);
  CallbackScope scope(*this);
  // A negative or NaN frame time or time scale would run game time backwards.
  if (!(realDelta > 0)) realDelta = 0;
  const float timeScale = time_.timeScale > 0 && std::isfinite(time_.timeScale) ? time_.timeScale : 0.0f;
  ++time_.frameCount;
  time_.unscaledDelta = realDelta;
  time_.frameDelta = std::min(realDelta, time_.maximumDelta) * timeScale;
  time_.time += time_.frameDelta;
  time_.unscaledTime += realDelta;

  forEachSystem([&](EngineSystem& s) { s.input(); });

  fixedAccumulator_ += time_.frameDelta;
  while (time_.fixedDelta > 0 && fixedAccumulator_ + 1e-9 >= time_.fixedDelta) {
    fixedAccumulator_ -= time_.fixedDelta;
    runFixedStep();
  }

  runPendingStarts();

  for (std::size_t i = 0; i < behaviours_.size(); ++i) {
    Behaviour* b = behaviours_[i];
    if (b && b->started_ && b->isActiveAndEnabled()) guarded(*b, "update", [b] { b->update(); });
  }

  runTasksAndInvokes();

  for (std::size_t i = 0; i < behaviours_.size(); ++i) {
    Behaviour* b = behaviours_[i];
    if (b && b->started_ && b->isActiveAndEnabled()) guarded(*b, "lateUpdate", [b] { b->lateUpdate(); });
  }

  forEachSystem([&](EngineSystem& s) { s.animate(); });
  forEachSystem([&](EngineSystem& s) { s.render(); });

  forEachSystem([&](EngineSystem& s) { s.beginGui(); });
  for (std::size_t i = 0; i < behaviours_.size(); ++i) {
    Behaviour* b = behaviours_[i];
    if (b && b->started_ && b->isActiveAndEnabled()) guarded(*b, "onGUI", [b] { b->onGUI(); });
  }
  forEachSystem([&](EngineSystem& s) { s.endGui(); });

  runDestruction();
  runSceneLoad();
  forEachSystem([&](EngineSystem& s) { s.endOfFrame(); });
  compact();
}

void Engine::runFrames(int n) {
  for (int i = 0; i < n; ++i) frame(config_.headlessFrameTime);
}

void Engine::runFixedStep() {
  time_.inFixedStep = true;
  time_.fixedTime += time_.fixedDelta;
  for (std::size_t i = 0; i < behaviours_.size(); ++i) {
    Behaviour* b = behaviours_[i];
    if (b && b->started_ && b->isActiveAndEnabled()) guarded(*b, "fixedUpdate", [b] { b->fixedUpdate(); });
  }
  forEachSystem([&](EngineSystem& s) { s.physicsStep(time_.fixedDelta); });
  time_.inFixedStep = false;
}

void Engine::runPendingStarts() {
  for (std::size_t i = 0; i < startQueue_.size(); ++i) {
    Behaviour* b = startQueue_[i].get();
    if (!b) continue;
    b->startQueued_ = false;
    if (b->started_ || b->destroyRequested()) continue;
    if (!b->isActiveAndEnabled()) continue;  // queued again when enabled
    b->started_ = true;
    guarded(*b, "start", [b] { b->start(); });
  }
  startQueue_.clear();
}

// ---------------------------------------------------------------- tasks

TaskHandle Engine::startTask(Behaviour& owner, Task task) {
  Task::Handle h = task.release();
  if (!h) return {};
  if (!owner.sceneObject().activeInHierarchy() || owner.destroyRequested()) {
    logLine("Task not started: object '" + owner.sceneObject().name() + "' is inactive or being destroyed");
    h.destroy();
    return {};
  }
  auto rec = std::make_unique<TaskRecord>();
  rec->id = nextTaskId_++;
  rec->owner = &owner;
  rec->handle = h;
  h.promise().record = rec.get();
  TaskRecord& r = *rec;
  tasks_.push_back(std::move(rec));
  ++owner.liveTasks_;
  TaskHandle handle{r.id};
  resumeTask(r);  // runs at once up to its first wait
  return handle;
}

void Engine::resumeTask(TaskRecord& r) {
  CallbackScope scope(*this);
  r.running = true;
  r.wait = TaskRecord::Wait::None;
  r.handle.resume();
  r.running = false;
  if (r.handle.done() || r.stopRequested) finishTask(r);
}

void Engine::finishTask(TaskRecord& r) {
  if (r.finished) return;
  r.finished = true;
  if (r.handle) {
    if (r.handle.done() && r.handle.promise().error) {
      try {
        std::rethrow_exception(r.handle.promise().error);
      } catch (const std::exception& e) {
        logLine(std::string("Task of '") + r.owner->sceneObject().name() + "' ended by an error: " + e.what());
      } catch (...) {
        logLine(std::string("Task of '") + r.owner->sceneObject().name() + "' ended by an unknown error");
      }
    }
    r.handle.destroy();
    r.handle = {};
  }
  --r.owner->liveTasks_;
  needsCompact_ = true;
}

TaskRecord* Engine::taskRecord(std::uint64_t id) const {
  for (auto& r : tasks_)
    if (r->id == id) return r.get();
  return nullptr;
}

bool Engine::taskRunning(TaskHandle h) const {
  TaskRecord* r = h ? taskRecord(h.id) : nullptr;
  return r && !r->finished;
}

void Engine::stopTask(TaskHandle h) {
  TaskRecord* r = h ? taskRecord(h.id) : nullptr;
  if (!r || r->finished) return;
  if (r->running)
    r->stopRequested = true;  // ends when it next suspends
  else
    finishTask(*r);
}

void Engine::stopTasksOf(Behaviour& owner) {
  if (owner.liveTasks_ == 0) return;
  // By index: ending a task destroys its frame, whose locals may start others.
  for (std::size_t i = 0; i < tasks_.size(); ++i) {
    TaskRecord& r = *tasks_[i];
    if (r.owner != &owner || r.finished) continue;
    if (r.running)
      r.stopRequested = true;
    else
      finishTask(r);
  }
}

void Engine::invoke(Behaviour& owner, const std::string& name, float seconds) {
  if (!owner.hasCall(name)) {
    logLine("Delayed call '" + name + "' is not registered on '" + owner.sceneObject().name() + "'");
    return;
  }
  invocations_.push_back({Ref<Behaviour>(owner), name, time_.time + std::max(0.0f, seconds), time_.frameCount + 1});
}

void Engine::cancelInvoke(Behaviour& owner, const std::string* name) {
  std::erase_if(invocations_, [&](const Invocation& i) {
    return i.owner.get() == &owner && (!name || i.name == *name);
  });
}

bool Engine::isInvoking(const Behaviour& owner, const std::string& name) const {
  for (auto& i : invocations_)
    if (i.owner.get() == &owner && i.name == name) return true;
  return false;
}

void Engine::runTasksAndInvokes() {
  // Keep resuming until no task is due: a task that ends wakes the tasks
  // waiting for it within the same phase.
  bool progressed = true;
  while (progressed) {
    progressed = false;
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
      TaskRecord& r = *tasks_[i];
      if (r.finished || r.running) continue;
      bool due = false;
      switch (r.wait) {
        case TaskRecord::Wait::NextFrame:
          due = time_.frameCount >= r.resumeFrame;
          break;
        case TaskRecord::Wait::Seconds:
          due = time_.frameCount >= r.resumeFrame && time_.time >= r.resumeTime;
          break;
        case TaskRecord::Wait::Task:
          due = !taskRunning(TaskHandle{r.waitTask});
          break;
        case TaskRecord::Wait::None:
          break;
      }
      if (due) {
        resumeTask(*tasks_[i]);
        progressed = true;
      }
    }
  }

  // Delayed calls that are due, the earliest due first (in the order they
  // were scheduled among equals). Each is taken off the list just before it
  // runs, so one that an earlier call of this frame cancels does not run. A
  // call scheduled now is due next frame at the earliest.
  for (;;) {
    auto next = invocations_.end();
    for (auto it = invocations_.begin(); it != invocations_.end(); ++it)
      if (time_.frameCount >= it->minFrame && time_.time >= it->due && (next == invocations_.end() || it->due < next->due))
        next = it;
    if (next == invocations_.end()) break;
    Invocation inv = std::move(*next);
    invocations_.erase(next);
    Behaviour* b = inv.owner.get();
    if (!b || b->destroyRequested()) continue;
    auto it = b->calls_.find(inv.name);
    if (it != b->calls_.end()) {
      auto fn = it->second;  // the call may re-register itself
      guarded(*b, inv.name.c_str(), fn);
    }
  }
}

// ---------------------------------------------------------------- destruction

void Engine::collectSubtree(SceneObject& o, std::vector<SceneObject*>& out) {
  out.push_back(&o);
  for (Transform* ch : o.transform().children()) collectSubtree(ch->sceneObject(), out);
}

namespace {
// The behaviours of an object, taken before running callbacks that may add
// components.
std::vector<Behaviour*> behavioursOf(const SceneObject& o) {
  std::vector<Behaviour*> out;
  for (auto& c : o.components())
    if (auto* b = asBehaviour(c.get())) out.push_back(b);
  return out;
}
}  // namespace

inline void Engine::leaveSurvivingParent(SceneObject& o) {
  Transform& t = o.transform();
  Transform* p = t.parent();
  if (p && !p->sceneObject().dying_ && t.leaveParent()) leftParents_.push_back(p);
}

inline void Engine::markDestroyed(SceneObject& o) {
  o.destroyRequested_ = true;
  for (auto& c : o.components_) {
    c->destroyRequested_ = true;
    if (o.scripted_ && c->isBehaviour()) {
      auto it = std::find(behaviours_.begin(), behaviours_.end(), static_cast<Behaviour*>(c.get()));
      if (it != behaviours_.end()) *it = nullptr;
    }
    c->markDead();
  }
  o.markDead();
  o.destroyed_ = true;
  --liveObjects_;
}

inline void Engine::destroyObjectNow(SceneObject& root) {
  // An object a destruction in progress has taken is left to it.
  if (root.destroyed_ || root.dying_) return;
  if (!root.scripted_ && root.transform().children().empty()) {
    // Most objects of a level: a leaf without behaviours, where nothing runs
    // and nothing else goes.
    root.dying_ = true;
    leaveSurvivingParent(root);
    markDestroyed(root);
    needsCompact_ = true;
    return;
  }
  destroyTreeNow(root);
}

bool Engine::anyScripted(const SceneObject& root) {
  if (root.scripted_) return true;
  for (const Transform* ch : root.transform().children())
    if (anyScripted(ch->sceneObject())) return true;
  return false;
}

void Engine::destroyPlainTree(SceneObject& o) {
  o.dying_ = true;
  leaveSurvivingParent(o);
  markDestroyed(o);
  for (Transform* ch : o.transform().children()) destroyPlainTree(ch->sceneObject());
}

void Engine::destroyTreeNow(SceneObject& root) {
  if (!anyScripted(root)) {
    destroyPlainTree(root);
    needsCompact_ = true;
    return;
  }
  CallbackScope scope(*this);
  // The dying objects are kept on a stack shared with the calls the
  // callbacks may make (each takes the entries past its base and removes
  // them before it returns) and are marked, so that nothing is taken twice.
  std::vector<SceneObject*>& dying = dyingStack_;
  const std::size_t base = dying.size();
  collectSubtree(root, dying);
  for (std::size_t i = base; i < dying.size(); ++i) dying[i]->dying_ = true;
  runDestroyCallbacks(base);
  // Cut the links from survivors into the dying tree: the root's parent, and
  // the parent of anything a callback moved out of the tree.
  for (std::size_t i = base; i < dying.size(); ++i) leaveSurvivingParent(*dying[i]);
  for (std::size_t i = base; i < dying.size(); ++i) markDestroyed(*dying[i]);
  dying.resize(base);
  needsCompact_ = true;
}

void Engine::runDestroyCallbacks(std::size_t base) {
  // The whole tree goes: first every behaviour is disabled, then every
  // onDestroy runs. Objects the callbacks attach below a dying object go too,
  // so no survivor is left pointing at a freed parent.
  std::vector<SceneObject*>& dying = dyingStack_;
  for (std::size_t begin = base; begin < dying.size();) {
    const std::size_t end = dying.size();
    for (std::size_t i = begin; i < end; ++i) {
      SceneObject* o = dying[i];
      o->destroyRequested_ = true;
      for (auto& c : o->components_) c->destroyRequested_ = true;
    }
    for (std::size_t i = begin; i < end; ++i)
      for (Behaviour* b : behavioursOf(*dying[i])) disableBehaviour(*b);
    for (std::size_t i = begin; i < end; ++i)
      for (Behaviour* b : behavioursOf(*dying[i])) {
        if (b->awoken_) guarded(*b, "onDestroy", [b] { b->onDestroy(); });
        stopTasksOf(*b);
        cancelInvoke(*b, nullptr);
      }
    begin = end;
    for (std::size_t i = base; i < end; ++i)
      for (Transform* ch : dying[i]->transform().children())
        if (SceneObject& c = ch->sceneObject(); !c.dying_) {
          c.dying_ = true;
          dying.push_back(&c);
        }
  }
}

void Engine::destroyComponentNow(Component& c) {
  SceneObject& o = c.sceneObject();
  if (o.destroyed_) return;
  CallbackScope scope(*this);
  if (auto* b = asBehaviour(&c)) {
    disableBehaviour(*b);
    if (b->awoken_) guarded(*b, "onDestroy", [b] { b->onDestroy(); });
    stopTasksOf(*b);
    cancelInvoke(*b, nullptr);
    auto it = std::find(behaviours_.begin(), behaviours_.end(), b);
    if (it != behaviours_.end()) *it = nullptr;
    needsCompact_ = true;
  }
  auto& cs = o.components_;
  auto it = std::find_if(cs.begin(), cs.end(), [&](auto& p) { return p.get() == &c; });
  if (it != cs.end()) cs.erase(it);
}

void Engine::runDestruction() {
  std::erase_if(timedDestroys_, [&](const TimedDestroy& d) {
    Object* t = d.target.get();
    if (!t) return true;
    if (time_.time < d.due) return false;
    if (d.isObject)
      destroy(static_cast<SceneObject*>(t));
    else
      destroy(static_cast<Component*>(t));
    return true;
  });
  // onDestroy callbacks may request more destruction; run until none is left.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    auto comps = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (auto& r : comps)
      if (Component* c = r.get()) destroyComponentNow(*c);
    auto objs = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (SceneObject* o : objs)
      if (!o->destroyed_) destroyObjectNow(*o);
  }
}

void Engine::dropLeftChildren() {
  for (Transform* p : leftParents_)
    if (p->branch_->left) p->dropLeftChildren();
  leftParents_.clear();
}

void Engine::compact() {
  if (!needsCompact_) return;
  needsCompact_ = false;
  dropLeftChildren();
  std::erase_if(destroyQueue_, [](const SceneObject* o) { return o->destroyed_; });
  std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) { return o->destroyed_; });
  std::erase(behaviours_, nullptr);
  std::erase_if(tasks_, [](const std::unique_ptr<TaskRecord>& r) { return r->finished; });
}

// ---------------------------------------------------------------- scene loading

// The scene manager decides which load is due; the engine replaces the
// objects: every root not marked persistent goes, then the builder runs in a
// build scope, so the new scripts wake once the whole scene exists.
void Engine::runSceneLoad() {
  const int buildIndex = scenes_.takeDueLoad();
  if (buildIndex < 0) return;
  std::vector<SceneObject*> roots;
  for (auto& o : objects_)
    if (!o->destroyed_ && !o->transform().parent() && !o->persistent_) roots.push_back(o.get());
  for (SceneObject* r : roots) destroyObjectNow(*r);
  compact();
  const SceneManager::Builder build = scenes_.beginLoad(buildIndex);
  {
    BuildScope scope(*this);
    if (build) build(*this);
  }
  scenes_.finishLoad();
}

}  // namespace eng

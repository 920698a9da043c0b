/*
 * Forwards tasks, delayed calls and enabling to the engine, which keeps the schedules, while the
 * named callables stay here. A pending call holds just its name and is looked up when due, so
 * registering that name again changes what it runs.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"

namespace eng {

Behaviour::~Behaviour() = default;

// enabledCalled_ is set only after awake has been run, so updates cannot reach a behaviour before
// that.
bool Behaviour::isActiveAndEnabled() const {
  return enabled_ && enabledCalled_ && sceneObject().activeInHierarchy();
}

void Behaviour::setEnabled(bool on) {
  if (on == enabled_) return;
  // Set before wake(), which reads enabled_ to decide whether onEnable runs.
  enabled_ = on;
  Engine& e = sceneObject().engine();
  if (on)
    e.wake(*this);
  else
    e.disableBehaviour(*this);
}

TaskHandle Behaviour::startTask(Task task) { return sceneObject().engine().startTask(*this, std::move(task)); }
void Behaviour::stopTask(TaskHandle h) { sceneObject().engine().stopTask(h); }
void Behaviour::stopAllTasks() { sceneObject().engine().stopTasksOf(*this); }

void Behaviour::registerCall(const std::string& name, std::function<void()> fn) { calls_[name] = std::move(fn); }
void Behaviour::invoke(const std::string& name, float seconds) { sceneObject().engine().invoke(*this, name, seconds); }
void Behaviour::cancelInvoke(const std::string& name) { sceneObject().engine().cancelInvoke(*this, &name); }
void Behaviour::cancelInvoke() { sceneObject().engine().cancelInvoke(*this, nullptr); }
bool Behaviour::callNow(const std::string& name) {
  auto it = calls_.find(name);
  if (it == calls_.end()) return false;
  auto fn = it->second;  // the call may re-register itself
  fn();
  return true;
}
bool Behaviour::isInvoking(const std::string& name) const {
  return sceneObject().engine().isInvoking(*this, name);
}

}  // namespace eng

#pragma once
// A script component. The engine calls the overridable callbacks below, in the
// frame order written down in Engine.cpp. Awake runs once when the object is
// first active in the hierarchy; onEnable and onDisable follow the enabled flag
// together with the object's active state; start runs once, before the first
// update; onDestroy runs when the object or the component is destroyed.
#include <functional>
#include <string>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Task.h"

namespace eng {

class Collider;
struct Collision;
struct RenderImageContext;

class Behaviour : public Component {
 public:
  Behaviour() : Component(AsBehaviour{}) {}
  ~Behaviour() override;
  std::unique_ptr<Component> clone() const final { return nullptr; }

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool isActiveAndEnabled() const;

  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void fixedUpdate() {}
  virtual void lateUpdate() {}
  virtual void onTriggerEnter(Collider&) {}
  virtual void onTriggerStay(Collider&) {}
  virtual void onTriggerExit(Collider&) {}
  virtual void onCollisionEnter(const Collision&) {}
  virtual void onAnimatorIK(int /*layer*/) {}
  virtual void onGUI() {}
  virtual void onRenderImage(RenderImageContext&) {}
  virtual void onDisable() {}
  virtual void onDestroy() {}

  // Stepped tasks: the task runs at once up to its first wait. It stops when
  // this object is destroyed or deactivated, or by stopTask.
  TaskHandle startTask(Task task);
  void stopTask(TaskHandle handle);
  void stopAllTasks();

  // Delayed calls by name: register the callable names, then schedule them.
  void registerCall(const std::string& name, std::function<void()> fn);
  // Runs the named call after `seconds` of scaled time (at the earliest the next frame).
  void invoke(const std::string& name, float seconds);
  void cancelInvoke(const std::string& name);
  void cancelInvoke();
  bool isInvoking(const std::string& name) const;
  bool hasCall(const std::string& name) const { return calls_.count(name) != 0; }
  // Runs the registered call of that name now (animation events use this);
  // false when no call has that name.
  bool callNow(const std::string& name);

 private:
  friend class Engine;
  friend class SceneObject;
  std::unordered_map<std::string, std::function<void()>> calls_;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enabledCalled_ = false;  // onEnable has run and onDisable has not
  bool started_ = false;
  bool startQueued_ = false;
  int liveTasks_ = 0;
};

// The component as a behaviour, or nullptr; cheaper than a dynamic_cast on
// the paths that run for every component attached or destroyed.
inline Behaviour* asBehaviour(Component* c) {
  return c && c->isBehaviour() ? static_cast<Behaviour*>(c) : nullptr;
}

}  // namespace eng

#pragma once
// A scene object: name, tag, active flag, static flag, a transform and the
// components it owns. Objects are created and destroyed through the Engine
// (eng::createObject, eng::destroy), which keeps them in creation order.
//
// Levels hold millions of objects, so an object is kept small: its tag is
// one of a shared set of texts (a game has a handful), the flags are packed,
// a few components fit inside it, and a transform without children keeps no
// child list.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentList.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace eng {

class Engine;

// A name that many objects carry (the copies of one template): each points
// to the one text instead of holding a copy of it. The texts are kept for
// the life of the program, once each, so make shared names only from a
// bounded set of texts.
class SharedName {
 public:
  explicit SharedName(std::string text);
  const std::string& text() const { return *text_; }

 private:
  const std::string* text_;
};

// Everything a new object can start with besides its components: the
// objects of a template copy are made with what their template's builder
// left on them, in one step instead of a setter call for each value.
struct ObjectSettings {
  SharedName name;
  SharedName tag;
  bool activeSelf = true;
  bool isStatic = false;
  std::uint8_t layer = 0;  // 0 to 31
  Vec3 localPosition;
  Quat localRotation;
  Vec3 localScale{1, 1, 1};
};

class SceneObject final : public Object {
 public:
  // The tag of a new object.
  static constexpr const char* kUntagged = "Untagged";

  SceneObject(Engine& engine, std::string&& name);
  SceneObject(Engine& engine, const ObjectSettings& s);
  // Inline, so that freeing an object (compact) is one call deep.
  [[gnu::always_inline]] ~SceneObject() override {
    if (!namedShared_) ownName_.~basic_string();
  }

  Engine& engine() const { return *engine_; }
  const std::string& name() const { return namedShared_ ? *sharedName_ : ownName_; }
  void setName(std::string n);
  const std::string& tag() const { return *tag_; }
  void setTag(std::string t);
  void setTag(SharedName t) { tag_ = &t.text(); }
  bool compareTag(const std::string& t) const { return *tag_ == t; }
  bool isStatic() const { return static_; }
  void setStatic(bool s) { static_ = s; }
  // The physics layer, 0 to 31 (engine/physics/Layers.h names them); raycast
  // masks and the layer collision matrix read it. Other values are refused
  // with a log line.
  int layer() const { return layer_; }
  void setLayer(int layer);
  // Survives scene loads (set through Engine::dontDestroyOnLoad).
  bool persistent() const { return persistent_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  // Activating or deactivating runs awake / onEnable / onDisable of the
  // affected behaviours; deactivating stops their stepped tasks.
  void setActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  template <class T, class... A>
  T& addComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *c;
    attach(std::move(c));
    return ref;
  }

  // Attaches a component made elsewhere (a clone); returns it.
  Component& attachComponent(std::unique_ptr<Component>&& c) {
    Component& ref = *c;
    attach(std::move(c));
    return ref;
  }

  template <class T>
  T* getComponent() const {
    for (auto& c : components_)
      if (auto* p = dynamic_cast<T*>(c.get()); p && !c->destroyRequested()) return p;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* p = dynamic_cast<T*>(c.get()); p && !c->destroyRequested()) out.push_back(p);
    return out;
  }
  // Depth first over this object and its descendants.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (includeInactive || activeInHierarchy())
      if (T* p = getComponent<T>()) return p;
    for (Transform* ch : transform_.children())
      if (T* p = ch->sceneObject().getComponentInChildren<T>(includeInactive)) return p;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* getComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (T* p = t->sceneObject().getComponent<T>()) return p;
    return nullptr;
  }

  const ComponentList& components() const { return components_; }

 private:
  friend class Engine;
  friend class Transform;
  friend class Component;
  // Always inline: template copies attach every component of every copy.
  [[gnu::always_inline]] void attach(std::unique_ptr<Component>&& c) {
    Component& ref = *c;
    ref.owner_ = this;
    components_.push_back(std::move(c));
    ref.onAttach();
    if (ref.isBehaviour()) attachedBehaviour(ref);
  }
  void attachedBehaviour(Component& behaviour);
  // Runs the activation callbacks after a re-parenting changed the active state.
  void onHierarchyActiveChanged(bool wasActive);
  // Runs them for a change to `now`.
  void hierarchyActiveChanged(bool now);
  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (includeInactive || activeInHierarchy())
      for (T* p : getComponents<T>()) out.push_back(p);
    for (Transform* ch : transform_.children())
      ch->sceneObject().collectInChildren<T>(out, includeInactive);
  }

  // The flags first: they fill the room the base class leaves at its end.
  bool activeSelf_ = true;
  bool static_ = false;
  std::uint8_t layer_ = 0;
  bool persistent_ : 1 = false;
  bool namedShared_ : 1 = false;  // the name is sharedName_, else ownName_
  bool scripted_ : 1 = false;     // a behaviour has been attached (it may have gone since)
  bool destroyed_ = false;  // removed from the scene; freed at the next compaction
  bool dying_ = false;      // taken by a destruction in progress (or done)
  Engine* engine_;
  union {
    std::string ownName_;
    const std::string* sharedName_;
  };
  const std::string* tag_;  // in the shared set of tags
  Transform transform_;
  ComponentList components_;
};

inline void Component::attachCopy(SceneObject& owner, std::unique_ptr<Component>&& copy) {
  copy->owner_ = &owner;
  owner.components_.push_back(std::move(copy));
}

inline void Transform::placeNewTree(Transform* parent) {
  if (!parent) return;
  if (parent_ || owner_->destroyed_ || parent->owner_->destroyed_) {
    setParent(parent, false);  // refused with its log line, or the whole move
    return;
  }
  linkUnder(*parent);
  moved();
}

}  // namespace eng

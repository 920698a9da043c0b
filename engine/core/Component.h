#pragma once
// Components live on a scene object, which owns them. Behaviours are the
// components with callbacks; see Behaviour.h.
#include <memory>

#include "engine/core/Object.h"

namespace eng {

class SceneObject;
class Transform;

class Component : public Object {
 public:
  // Always inline, like ~Object: every component's destructor runs it.
  [[gnu::always_inline]] ~Component() override = default;

  SceneObject& sceneObject() const { return *owner_; }
  Transform& transform() const;
  // True for the behaviours; plain components are never "behaviours". A
  // flag rather than a virtual call: attaching and destroying ask it of
  // every component.
  bool isBehaviour() const { return behaviour_; }
  // A new, unattached component with this one's settings, for copies of an
  // object template (see TemplateLibrary); nullptr when the component cannot
  // be copied that way. Components that are plain settings override it;
  // behaviours, whose state a copy of fields would not set up, never do.
  virtual std::unique_ptr<Component> clone() const { return nullptr; }
  // Attaches clone() to `owner`, as owner.attachComponent would. The kinds
  // that templates copy most override it to make and attach the copy in one
  // call, with their own onAttach called directly.
  virtual void cloneOnto(SceneObject& owner) const;
  // Called once on each component a template keeps to copy from (a clone
  // of what its builder made), before the first copy is made from it. A
  // kind whose copies share resources may keep them for the program's life
  // here (KeptForLife.h), so that its copies share them without counting.
  virtual void prepareAsPrototype() {}

 protected:
  Component() = default;
  struct AsBehaviour {};
  explicit Component(AsBehaviour) : behaviour_(true) {}
  // Called once, right after the component has been attached to its object.
  virtual void onAttach() {}
  // For cloneOnto overrides: makes `copy` (a clone, which is never a
  // behaviour) the last component of `owner`, without calling onAttach; the
  // override calls its own right after, as attaching does.
  [[gnu::always_inline]] static inline void attachCopy(SceneObject& owner, std::unique_ptr<Component>&& copy);

 private:
  friend class SceneObject;
  friend class Engine;
  bool behaviour_ = false;  // in the room the base class leaves at its end
  SceneObject* owner_ = nullptr;
};

}  // namespace eng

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
  ~Component() override = default;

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

 protected:
  Component() = default;
  struct AsBehaviour {};
  explicit Component(AsBehaviour) : behaviour_(true) {}
  // Called once, right after the component has been attached to its object.
  virtual void onAttach() {}

 private:
  friend class SceneObject;
  friend class Engine;
  bool behaviour_ = false;  // in the room the base class leaves at its end
  SceneObject* owner_ = nullptr;
};

}  // namespace eng

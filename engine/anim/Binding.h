#pragma once
// A property of one scene object, bound once so that writing it each frame
// costs no look-up: the object, the component that holds the property, and
// the value it had when bound (the rest value that blends fill in with).
#include <string>

#include "engine/anim/Property.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace eng {

class BoundProperty {
 public:
  // Finds what the property needs on `object`; false, with `why` set, when
  // the object lacks it.
  bool bind(SceneObject& object, const Property& property, std::string& why);

  PropertyKind kind() const { return kind_; }
  int dimensions() const { return dims_; }
  // False once the object or the component has been destroyed.
  bool alive() const;
  void read(float* out) const;
  void write(const float* v) const;
  const SceneObject* object() const { return object_.get(); }

 private:
  PropertyKind kind_ = PropertyKind::LocalPosition;
  int dims_ = 0;
  Ref<SceneObject> object_;
  Ref<Component> component_;
  const CustomFloatProperty* custom_ = nullptr;
};

}  // namespace eng

#pragma once
// Placement of a scene object: local position, rotation and scale relative to
// its parent; world values are derived through the parent chain. Children keep
// the order in which they were attached.
#include <string>
#include <vector>

#include "engine/math/Mat4.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace eng {

class SceneObject;

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& sceneObject() const { return *owner_; }

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void setLocalPosition(Vec3 p) { localPosition_ = p; }
  void setLocalRotation(const Quat& q) { localRotation_ = q; }
  void setLocalScale(Vec3 s) { localScale_ = s; }
  void setLocalEulerAngles(Vec3 e) { localRotation_ = Quat::euler(e); }

  Vec3 position() const;
  Quat rotation() const;
  Vec3 eulerAngles() const { return rotation().eulerAngles(); }
  // Product of the scales up the chain (exact without rotated non-uniform scale).
  Vec3 lossyScale() const;
  void setPosition(Vec3 world);
  void setRotation(const Quat& world);
  void setEulerAngles(Vec3 e) { setRotation(Quat::euler(e)); }
  void setPositionAndRotation(Vec3 p, const Quat& q) { setPosition(p); setRotation(q); }

  Vec3 forward() const { return rotation() * Vec3::forward(); }
  Vec3 right() const { return rotation() * Vec3::right(); }
  Vec3 up() const { return rotation() * Vec3::up(); }

  Mat4 localToWorld() const;
  Mat4 worldToLocal() const { return localToWorld().inverseAffine(); }
  Vec3 transformPoint(Vec3 local) const { return localToWorld().transformPoint(local); }
  Vec3 inverseTransformPoint(Vec3 world) const { return worldToLocal().transformPoint(world); }
  Vec3 transformDirection(Vec3 d) const { return rotation() * d; }

  void translate(Vec3 worldDelta) { setPosition(position() + worldDelta); }
  // Turns by Euler angles about the object's own axes.
  void rotate(Vec3 eulerDeg) { localRotation_ = (localRotation_ * Quat::euler(eulerDeg)).normalized(); }
  void lookAt(Vec3 worldTarget, Vec3 up = Vec3::up());

  Transform* parent() const { return parent_; }
  // Attaches to a new parent (nullptr: the scene root). With worldPositionStays
  // the world placement is kept; otherwise the local values are kept. A parent
  // that would make a loop, or a destroyed one, is refused with a log line.
  void setParent(Transform* parent, bool worldPositionStays = true);
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* child(int i) const { return children_.at(static_cast<std::size_t>(i)); }
  int siblingIndex() const;
  bool isChildOf(const Transform& ancestor) const;
  // A name: the first child with it, else the first found below each child
  // in turn; nullptr when none. "a/b" walks a path of direct children.
  Transform* find(const std::string& path) const;
  Transform& root();

 private:
  friend class SceneObject;
  friend class Engine;
  void detachFromParent();
  // True when this transform and all its parents have identity placements.
  bool isPlainChain() const;

  SceneObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
};

}  // namespace eng

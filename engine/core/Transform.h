#pragma once
// Placement of a scene object: local position, rotation and scale relative to
// its parent; world values are derived through the parent chain. Children keep
// the order in which they were attached.
//
// A transform with children keeps its world matrix, rotation and scale, so
// that asking a child for a world value costs one step instead of a walk up
// the whole chain. The copy is marked stale, with those of every descendant
// that keeps one, whenever a local value or a parent changes anywhere above,
// and worked out again on the next question, by the same arithmetic as a
// walk up the chain, so the values are the same to the bit. A transform
// without children keeps nothing: most objects of a level are such leaves.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ObjectPool.h"
#include "engine/math/Mat4.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace eng {

class SceneObject;

class Transform {
 public:
  // Its storage comes from the object pool, like the objects'.
  using ChildList = std::vector<Transform*, pool::Allocator<Transform*>>;

  explicit Transform(SceneObject& owner) : owner_(&owner) {}
  Transform(SceneObject& owner, Vec3 local, const Quat& localTurn, Vec3 localSize)
      : owner_(&owner), localPosition_(local), localRotation_(localTurn), localScale_(localSize) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& sceneObject() const { return *owner_; }

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void setLocalPosition(Vec3 p) {
    localPosition_ = p;
    moved();
  }
  void setLocalRotation(const Quat& q) {
    localRotation_ = q;
    moved();
  }
  void setLocalScale(Vec3 s) {
    localScale_ = s;
    moved();
  }
  void setLocalEulerAngles(Vec3 e) { setLocalRotation(Quat::euler(e)); }

  Vec3 position() const;
  Quat rotation() const;
  Vec3 eulerAngles() const { return rotation().eulerAngles(); }
  // Product of the scales up the chain (exact without rotated non-uniform scale).
  Vec3 lossyScale() const;
  void setPosition(Vec3 world) {
    if (parent_)
      setPositionUnderParent(world);
    else
      setLocalPosition(world);
  }
  void setRotation(const Quat& world) {
    if (parent_)
      setRotationUnderParent(world);
    else
      setLocalRotation(world);
  }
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
  void rotate(Vec3 eulerDeg) { setLocalRotation((localRotation_ * Quat::euler(eulerDeg)).normalized()); }
  void lookAt(Vec3 worldTarget, Vec3 up = Vec3::up());

  Transform* parent() const { return parent_; }
  // Attaches to a new parent (nullptr: the scene root). With worldPositionStays
  // the world placement is kept; otherwise the local values are kept. A parent
  // that would make a loop, or a destroyed one, is refused with a log line.
  void setParent(Transform* parent, bool worldPositionStays = true) {
    // The usual move of a new object (a template copy under a level root):
    // from no parent, keeping the local values, for a transform that has
    // never had children. It cannot make a loop unless `parent` is itself,
    // and its world placement needs no conversion.
    if (!worldPositionStays && !parent_ && !branch_ && parent && parent != this)
      placeLeafUnder(*parent);
    else
      setParentChecked(parent, worldPositionStays);
  }
  const ChildList& children() const {
    if (!branch_) return kNoChildren;
    if (branch_->left) dropLeftChildren();
    return branch_->children;
  }
  int childCount() const { return static_cast<int>(children().size()); }
  Transform* child(int i) const { return children().at(static_cast<std::size_t>(i)); }
  int siblingIndex() const;
  bool isChildOf(const Transform& ancestor) const;
  // A name: the first child with it, else the first found below each child
  // in turn; nullptr when none. "a/b" walks a path of direct children.
  Transform* find(const std::string& path) const;
  Transform& root();

 private:
  friend class SceneObject;
  friend class Engine;
  friend class TemplateLibrary;
  // What a transform with children keeps: the children, and its world
  // values while `stale` is false. Made when the first child is attached and
  // kept from then on (a reference to the child list stays valid).
  struct Branch {
    static void* operator new(std::size_t size) { return pool::allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { pool::release(p, size); }
    ChildList children;
    Mat4 world;
    Quat rotation;
    Vec3 lossyScale;
    bool stale = true;
    // Entries of `children` whose transform has left (cut by a destruction)
    // and that are still to be removed.
    std::uint32_t left = 0;
  };
  void detachFromParent();
  // The move of setParent, once it is allowed: keeping the local values, or
  // converting them so that the world placement stays.
  [[gnu::always_inline]] void relink(Transform* parent) {
    if (parent_) detachFromParent();
    if (parent) linkUnder(*parent);
    moved();
  }
  void relinkKeepingWorld(Transform* parent);
  void setParentChecked(Transform* parent, bool worldPositionStays);
  // setParent(&parent, false) for a transform without parent and without
  // children (the test at setParent).
  void placeLeafUnder(Transform& parent);
  enum class Refusal { Loop, Destroyed, DestroyedParent };
  static void refuseParent(const Transform& t, const Transform* parent, Refusal why);
  // setParent(parent, false) for the root of a tree just made inside a build
  // scope by code that cannot have moved `parent` into it (a template clone):
  // no loop is possible, and no behaviour of the tree has woken yet, so a
  // change of its active state has nothing to call.
  // Inline, defined in SceneObject.h (it reads the owner's state).
  [[gnu::always_inline]] inline void placeNewTree(Transform* parent);
  // Becomes the last child of `parent`, from no parent: the link alone,
  // without any check, placement change or callback.
  [[gnu::always_inline]] void linkUnder(Transform& parent) {
    parent_ = &parent;
    if (!parent.branch_) parent.makeBranch();
    parent.branch_->children.push_back(this);
  }
  // A transform's first child makes its branch; out of line, so that the
  // moves that inline linkUnder stay small.
  [[gnu::noinline]] void makeBranch();
  void setPositionUnderParent(Vec3 world);
  void setRotationUnderParent(const Quat& world);
  // Cuts the link to the parent on this side only, for a destruction: the
  // parent's list drops the entry on its next read or at dropLeftChildren,
  // together with the entries of every other child that left meanwhile, so
  // that removing many children costs one pass over the list instead of a
  // search and a shift each. True when the parent had no such entry before
  // (the caller then has to see that the parent drops it before the child
  // is freed).
  bool leaveParent();
  // Removes the entries of the children that have left.
  void dropLeftChildren() const;
  // True when this transform and all its parents have identity placements.
  bool isPlainChain() const;
  // The world values of a transform with children, worked out if stale.
  const Branch& branch() const;
  // This transform's world placement has changed: the kept world values
  // below it are stale. A stale branch has stale branches all the way down,
  // so the walk stops at the first one.
  void moved() {
    if (branch_ && !branch_->stale) markStale();
  }
  void markStale();

  static const ChildList kNoChildren;

  SceneObject* owner_;
  Transform* parent_ = nullptr;
  std::unique_ptr<Branch> branch_;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
};

}  // namespace eng

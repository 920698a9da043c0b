#include "engine/core/Transform.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace eng {
namespace {
// Follows a path of direct children, "a/b/c"; with several children of one
// name, the first that has the rest of the path wins.
Transform* walk(const Transform& t, std::string_view path) {
  auto slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (Transform* c : t.children()) {
    if (c->sceneObject().name() != head) continue;
    if (slash == std::string_view::npos) return c;
    if (Transform* r = walk(*c, path.substr(slash + 1))) return r;
  }
  return nullptr;
}
}  // namespace

const Transform::ChildList Transform::kNoChildren;

// The log line of a refused setParent; out of the way of the moves that go
// through.
[[gnu::cold, gnu::noinline]] void Transform::refuseParent(const Transform& t, const Transform* parent, Refusal why) {
  const std::string& name = t.owner_->name();
  switch (why) {
    case Refusal::Loop:
      logLine("'" + name + "' cannot be put under '" + parent->owner_->name() +
              "', which is itself or one of its children; the parent is unchanged");
      break;
    case Refusal::Destroyed:
      logLine("The destroyed object '" + name + "' cannot be given a parent; it stays where it was");
      break;
    case Refusal::DestroyedParent:
      logLine("'" + name + "' cannot be put under the destroyed object '" + parent->owner_->name() +
              "'; the parent is unchanged");
      break;
  }
}

// Default-initialised: its members set themselves, and value-initialising
// would first clear the whole block.
void Transform::makeBranch() { branch_.reset(new Branch); }

bool Transform::leaveParent() {
  if (!parent_) return false;
  const bool first = parent_->branch_->left++ == 0;
  parent_ = nullptr;
  return first;
}

// Only destroyed children leave (and setParent refuses them), so every
// entry whose transform has another parent is one of theirs.
void Transform::dropLeftChildren() const {
  std::erase_if(branch_->children, [this](const Transform* c) { return c->parent_ != this; });
  branch_->left = 0;
}

const Transform::Branch& Transform::branch() const {
  Branch& b = *branch_;
  if (b.stale) {
    // The same steps as a walk up the chain: the parent's world values, then
    // this transform's local ones on top.
    const Mat4 local = Mat4::trs(localPosition_, localRotation_, localScale_);
    if (parent_) {
      const Branch& p = parent_->branch();
      b.world = p.world * local;
      b.rotation = p.rotation * localRotation_;
      b.lossyScale = scale(p.lossyScale, localScale_);
    } else {
      b.world = local;
      b.rotation = localRotation_;
      b.lossyScale = localScale_;
    }
    b.stale = false;
  }
  return b;
}

void Transform::markStale() {
  branch_->stale = true;
  for (Transform* c : children()) c->moved();
}

// A parent always has a branch: it holds the child list.
Mat4 Transform::localToWorld() const {
  if (branch_) return branch().world;
  const Mat4 local = Mat4::trs(localPosition_, localRotation_, localScale_);
  return parent_ ? parent_->branch().world * local : local;
}

bool Transform::isPlainChain() const {
  for (const Transform* t = this; t; t = t->parent_)
    if (!(t->localPosition_ == Vec3{}) || !(t->localRotation_ == Quat{}) || !(t->localScale_ == Vec3::one()))
      return false;
  return true;
}

Vec3 Transform::position() const {
  return parent_ ? parent_->branch().world.transformPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
  if (branch_) return branch().rotation;
  return parent_ ? parent_->branch().rotation * localRotation_ : localRotation_;
}

Vec3 Transform::lossyScale() const {
  if (branch_) return branch().lossyScale;
  return parent_ ? scale(parent_->branch().lossyScale, localScale_) : localScale_;
}

void Transform::setPositionUnderParent(Vec3 world) {
  setLocalPosition(parent_->branch().world.inverseAffine().transformPoint(world));
}

void Transform::setRotationUnderParent(const Quat& world) {
  setLocalRotation((parent_->branch().rotation.inverse() * world).normalized());
}

void Transform::lookAt(Vec3 target, Vec3 up) {
  Vec3 d = target - position();
  if (d.sqrLength() > 0) setRotation(Quat::lookRotation(d, up));
}

void Transform::detachFromParent() {
  if (!parent_) return;
  auto& sib = parent_->branch_->children;
  // Entries of children that left may still be in it; this one is there
  // once. Searched from the back: clearing a parent removes its children last
  // first, which keeps that linear instead of quadratic.
  auto it = std::find(sib.rbegin(), sib.rend(), this);
  if (it != sib.rend()) sib.erase(std::next(it).base());
  parent_ = nullptr;
}

void Transform::placeLeafUnder(Transform& parent) {
  if (owner_->destroyed_ || parent.owner_->destroyed_) return setParentChecked(&parent, false);  // refused
  bool parentActive = true;
  for (const Transform* p = &parent; p && parentActive; p = p->parent_) parentActive = p->owner_->activeSelf_;
  const bool wasActive = owner_->activeSelf_;  // no parent above
  linkUnder(parent);  // nothing below to mark as moved
  const bool nowActive = wasActive && parentActive;
  if (nowActive != wasActive) owner_->hierarchyActiveChanged(nowActive);
}

void Transform::setParentChecked(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // A transform can never become its own ancestor. The same walk up the new
  // parent's chain finds whether that chain is active.
  bool parentActive = true;
  for (Transform* p = parent; p; p = p->parent_) {
    if (p == this) return refuseParent(*this, parent, Refusal::Loop);
    parentActive = parentActive && p->owner_->activeSelf_;
  }
  // A destroyed object has left the scene and is freed at the next
  // compaction: an entry for it in a live parent's list would outlive it.
  if (owner_->destroyed_) return refuseParent(*this, parent, Refusal::Destroyed);
  if (parent && parent->owner_->destroyed_) return refuseParent(*this, parent, Refusal::DestroyedParent);
  // Between parents that sit at the origin unturned and unscaled, local and
  // world placement are the same: nothing to convert (the common case of
  // spawning under a level root).
  // Keeping the local values needs no world placement at all.
  const bool convert =
      worldPositionStays && !((!parent_ || parent_->isPlainChain()) && (!parent || parent->isPlainChain()));
  const bool wasActive = owner_->activeInHierarchy();
  if (convert)
    relinkKeepingWorld(parent);
  else
    relink(parent);
  // Moving changes no active flag, so the walk above still holds.
  const bool nowActive = owner_->activeSelf_ && parentActive;
  if (nowActive != wasActive) owner_->hierarchyActiveChanged(nowActive);
}

void Transform::relinkKeepingWorld(Transform* parent) {
  const Vec3 wp = position();
  const Quat wr = rotation();
  const Vec3 ws = lossyScale();
  relink(parent);
  setPosition(wp);
  setRotation(wr);
  Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::one();
  auto div = [](float a, float b) { return b != 0 ? a / b : a; };
  setLocalScale({div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)});
}

int Transform::siblingIndex() const {
  if (!parent_) return 0;
  auto& sib = parent_->children();
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

bool Transform::isChildOf(const Transform& ancestor) const {
  for (const Transform* p = this; p; p = p->parent_)
    if (p == &ancestor) return true;
  return false;
}

Transform* Transform::find(const std::string& path) const {
  if (path.find('/') != std::string::npos) return walk(*this, path);
  for (Transform* c : children())
    if (c->owner_->name() == path) return c;
  for (Transform* c : children())
    if (Transform* r = c->find(path)) return r;
  return nullptr;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

}  // namespace eng

/*
 * Sorts the visible renderers of a frame into instanced groups for moving objects and merged
 * world-space batches for static ones. A collect clears last frame's matrices, files dynamic
 * renderers through addDynamic, drops groups that stayed empty, and then lets rebuildStatic
 * compare the static set with the previous one. Dynamic matrices are refreshed on each collect,
 * while static geometry is kept until that comparison fails or staticDirty_ is set.
 */
#include "engine/render/RenderQueue.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"

namespace eng {
namespace {

// Normal transform of a placement without shear: each column divided by its
// squared length is the inverse transpose of rotation times scale.
Vec3 transformNormal(const Mat4& m, Vec3 n) {
  Vec3 c0{m.at(0, 0), m.at(1, 0), m.at(2, 0)};
  Vec3 c1{m.at(0, 1), m.at(1, 1), m.at(2, 1)};
  Vec3 c2{m.at(0, 2), m.at(1, 2), m.at(2, 2)};
  auto part = [](Vec3 c, float k) {
    float l = c.sqrLength();
    // With a scale of 2 along x, c0 has squared length 4 and n.x contributes half its value. A
    // column scaled to nearly zero is dropped, which avoids dividing by zero.
    return l > 1e-20f ? c * (k / l) : Vec3{};
  };
  return (part(c0, n.x) + part(c1, n.y) + part(c2, n.z)).normalized();
}

// Negative when an odd number of axes is mirrored: scale (-1, 1, 1) gives -1, (-1, -1, 1) gives 1.
float determinant3(const Mat4& m) {
  return m.at(0, 0) * (m.at(1, 1) * m.at(2, 2) - m.at(1, 2) * m.at(2, 1)) -
         m.at(0, 1) * (m.at(1, 0) * m.at(2, 2) - m.at(1, 2) * m.at(2, 0)) +
         m.at(0, 2) * (m.at(1, 0) * m.at(2, 1) - m.at(1, 1) * m.at(2, 0));
}

}  // namespace

void RenderQueue::collect(const Engine& engine) {
  // Groups stay in place, so their order and matrix storage carry over from the last collect.
  for (auto& g : groups_) g.matrices.clear();
  scratchStatics_.clear();
  dynamicCount_ = 0;
  MeshRenderer::registry().forEach([&](MeshRenderer& r) {
    if (&r.sceneObject().engine() != &engine || !r.isVisible()) return;
    if (r.sceneObject().isStatic())
      scratchStatics_.push_back(&r);
    else
      addDynamic(r);
  });
  finishDynamic();
  rebuildStatic(scratchStatics_);
}

void RenderQueue::collect(const std::vector<const MeshRenderer*>& renderers) {
  for (auto& g : groups_) g.matrices.clear();
  scratchStatics_.clear();
  dynamicCount_ = 0;
  for (const MeshRenderer* r : renderers) {
    if (!r || !r->isVisible()) continue;
    if (r->sceneObject().isStatic())
      scratchStatics_.push_back(r);
    else
      addDynamic(*r);
  }
  finishDynamic();
  rebuildStatic(scratchStatics_);
}

void RenderQueue::addDynamic(const MeshRenderer& r) {
  PairKey key{r.mesh().get(), r.material().get()};
  // The index is the slot the new group takes in the push_back below, so map and vector must grow
  // together.
  auto [it, inserted] = groupIndex_.try_emplace(key, groups_.size());
  if (inserted) groups_.push_back({r.mesh(), r.material(), {}});
  groups_[it->second].matrices.push_back(r.transform().localToWorld());
  ++dynamicCount_;
}

void RenderQueue::finishDynamic() {
  // Drop the groups that lost all their renderers (keeping the others' order).
  if (std::none_of(groups_.begin(), groups_.end(), [](const InstanceGroup& g) { return g.matrices.empty(); }))
    return;
  // Erasing shifts later groups down, so the whole index is built anew.
  std::erase_if(groups_, [](const InstanceGroup& g) { return g.matrices.empty(); });
  groupIndex_.clear();
  for (std::size_t i = 0; i < groups_.size(); ++i)
    groupIndex_[{groups_[i].mesh.get(), groups_[i].material.get()}] = i;
}

void RenderQueue::rebuildStatic(const std::vector<const MeshRenderer*>& statics) {
  // The set is compared in instance-id order, so that the order in which the
  // renderers happen to be found does not count as a change.
  auto& keys = scratchKeys_;
  keys.clear();
  for (const MeshRenderer* r : statics) keys.push_back({r->instanceId(), r->mesh().get(), r->material().get()});
  // Sorted as indices, so that order also leads from a sorted key back to its renderer in statics.
  std::vector<std::size_t> order(statics.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keys[a].id < keys[b].id; });
  std::vector<StaticKey> sorted;
  sorted.reserve(keys.size());
  for (std::size_t i : order) sorted.push_back(keys[i]);
  staticCount_ = static_cast<int>(statics.size());
  // The keys hold raw pointers; staticGroups_ still owns those meshes and materials, so a new one
  // cannot reuse an old address and pass as unchanged.
  if (!staticDirty_ && sorted == staticKeys_) return;
  staticDirty_ = false;
  staticKeys_ = std::move(sorted);
  ++staticRevision_;

  staticBatches_.clear();
  staticGroups_.clear();
  std::unordered_map<const void*, std::size_t> batchOf;
  std::unordered_map<PairKey, std::size_t, PairHash> groupOf;
  for (std::size_t i : order) {
    const MeshRenderer& r = *statics[i];
    const Mat4 m = r.transform().localToWorld();
    auto [bit, newBatch] = batchOf.try_emplace(r.material().get(), staticBatches_.size());
    if (newBatch) staticBatches_.push_back({r.material(), {}, {}, 0});
    StaticBatch& b = staticBatches_[bit->second];
    const Mesh& mesh = *r.mesh();
    // Mesh indices start at 0, so they are shifted by the vertices already in the batch: after a
    // 24-vertex box, the next mesh's index 0 becomes 24.
    const auto base = static_cast<std::uint32_t>(b.vertices.size());
    for (const Vertex& v : mesh.vertices()) b.vertices.push_back({m.transformPoint(v.position), transformNormal(m, v.normal)});
    // A mirroring placement turns the winding over; swap two corners back.
    const bool mirrored = determinant3(m) < 0;
    const auto& idx = mesh.indices();
    for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
      b.indices.push_back(base + idx[t]);
      b.indices.push_back(base + idx[mirrored ? t + 2 : t + 1]);
      b.indices.push_back(base + idx[mirrored ? t + 1 : t + 2]);
    }
    ++b.objectCount;

    auto [git, newGroup] = groupOf.try_emplace(PairKey{r.mesh().get(), r.material().get()}, staticGroups_.size());
    if (newGroup) staticGroups_.push_back({r.mesh(), r.material(), {}});
    staticGroups_[git->second].matrices.push_back(m);
  }
}

}  // namespace eng

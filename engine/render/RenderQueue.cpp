/*
 * Turns the visible mesh renderers into draw data in two steps. Collecting splits them into
 * dynamic ones, regrouped by mesh and material on each call, and static ones, whose merged
 * world-space batches stay until their key list changes or they are marked dirty. Culling then
 * reads that state without altering it and fills a caller's set with the matrices and index ranges
 * a frustum touches. The set refers to groups and batches by position, so it is valid only until
 * the next collect.
 */
#include "engine/render/RenderQueue.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Frustum.h"
#include "engine/render/MeshRenderer.h"

namespace eng {
namespace {

// Normal transform of a placement without shear: each column divided by its
// squared length is the inverse transpose of rotation times scale.
Vec3 transformNormal(const Mat4& m, Vec3 n) {
  // With scale (2, 1, 1), column 0 is (2, 0, 0) and its squared length 4, so the normal (1, 1, 0)
  // becomes (0.5, 1, 0) before it is normalized.
  Vec3 c0{m.at(0, 0), m.at(1, 0), m.at(2, 0)};
  Vec3 c1{m.at(0, 1), m.at(1, 1), m.at(2, 1)};
  Vec3 c2{m.at(0, 2), m.at(1, 2), m.at(2, 2)};
  auto part = [](Vec3 c, float k) {
    float l = c.sqrLength();
    // A column scaled down to almost nothing drops out of the sum instead of dividing by zero.
    return l > 1e-20f ? c * (k / l) : Vec3{};
  };
  return (part(c0, n.x) + part(c1, n.y) + part(c2, n.z)).normalized();
}

// Only the sign matters here: scale (-1, 1, 1) gives -1, a mirror image, while (-1, -1, 1) gives
// 1, a mere rotation.
float determinant3(const Mat4& m) {
  return m.at(0, 0) * (m.at(1, 1) * m.at(2, 2) - m.at(1, 2) * m.at(2, 1)) -
         m.at(0, 1) * (m.at(1, 0) * m.at(2, 2) - m.at(1, 2) * m.at(2, 0)) +
         m.at(0, 2) * (m.at(1, 0) * m.at(2, 1) - m.at(1, 1) * m.at(2, 0));
}

// The cube of the static chunk grid a point lies in; far or broken values
// all fall into the outermost cubes.
std::array<std::int32_t, 3> chunkCell(Vec3 p) {
  auto cell = [](float v) {
    // floor, not truncation, keeps the cubes equal around zero: 40 falls in cell 1, -1 in cell -1.
    const float c = std::floor(v / kStaticChunkSize);
    // Written as a negation so that NaN, which fails every comparison, is caught too. Converting
    // NaN or an out-of-range float to an integer would be undefined.
    if (!(c > -1e9f)) return std::int32_t{-1000000000};
    return c < 1e9f ? static_cast<std::int32_t>(c) : std::int32_t{1000000000};
  };
  return {cell(p.x), cell(p.y), cell(p.z)};
}

}  // namespace

void VisibleSet::clear() {
  groups.clear();
  matrices.clear();
  staticRuns.clear();
  staticGroups.clear();
  staticMatrices.clear();
  drawn = 0;
  culled = 0;
}

void RenderQueue::collect(const Engine& engine) {
  // The groups are emptied, not removed, so groupIndex_ still points at the right slots and the
  // vectors keep their room.
  for (auto& g : groups_) {
    g.matrices.clear();
    g.bounds.clear();
  }
  scratchStatics_.clear();
  dynamicCount_ = 0;
  MeshRenderer::registry().forEach([&](MeshRenderer& r) {
    // The registry is not tied to one engine, so renderers of others are filtered out here.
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
  for (auto& g : groups_) {
    g.matrices.clear();
    g.bounds.clear();
  }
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
  // The index offered is the slot the push_back below will fill: with two groups present, a new
  // pair gets 2. A known pair keeps its old index.
  auto [it, inserted] = groupIndex_.try_emplace(key, groups_.size());
  if (inserted) groups_.push_back({r.mesh(), r.material(), {}, {}});
  InstanceGroup& g = groups_[it->second];
  g.matrices.push_back(r.transform().localToWorld());
  // Pushed in step with the matrix, because cull tests bounds[i] to decide on matrices[i].
  g.bounds.push_back(transformBounds(g.matrices.back(), r.mesh()->bounds()));
  ++dynamicCount_;
}

void RenderQueue::finishDynamic() {
  // Drop the groups that lost all their renderers (keeping the others' order).
  if (std::none_of(groups_.begin(), groups_.end(), [](const InstanceGroup& g) { return g.matrices.empty(); }))
    return;
  // Erasing moves later groups down (with B gone from A, B, C, C goes from 2 to 1), so the index
  // map has to be rebuilt from scratch.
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
  // Positions in `statics` sorted by id: ids 7, 3, 5 give the order 1, 2, 0.
  std::vector<std::size_t> order(statics.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keys[a].id < keys[b].id; });
  std::vector<StaticKey> sorted;
  sorted.reserve(keys.size());
  for (std::size_t i : order) sorted.push_back(keys[i]);
  staticCount_ = static_cast<int>(statics.size());
  // An unchanged set stops here with batches and revision untouched. The count is set before this,
  // so it is right either way.
  if (!staticDirty_ && sorted == staticKeys_) return;
  staticDirty_ = false;
  staticKeys_ = std::move(sorted);
  ++staticRevision_;

  staticBatches_.clear();
  staticGroups_.clear();
  // Each renderer's placement, world box, batch and chunk cell; then the
  // batches are filled chunk by chunk (cells in z, y, x order), each chunk
  // with its objects in instance-id order.
  struct Placed {
    Mat4 world;
    Bounds box;
    std::size_t batch;
    std::array<std::int32_t, 3> cell;
  };
  // Indexed like `statics`, not like `order`; it never grows, so pointers into it stay valid
  // below.
  std::vector<Placed> placed(statics.size());
  std::unordered_map<const void*, std::size_t> batchOf;
  std::unordered_map<PairKey, std::size_t, PairHash> groupOf;
  // Walking in id order numbers batches and groups by their lowest id, whatever order the
  // renderers were found in.
  for (std::size_t i : order) {
    const MeshRenderer& r = *statics[i];
    Placed& p = placed[i];
    p.world = r.transform().localToWorld();
    p.box = transformBounds(p.world, r.mesh()->bounds());
    // An empty box has no usable centre, so the object's origin picks the cube.
    p.cell = chunkCell(p.box.empty() ? p.world.transformPoint({}) : p.box.center());
    auto [bit, newBatch] = batchOf.try_emplace(r.material().get(), staticBatches_.size());
    if (newBatch) staticBatches_.push_back({r.material(), {}, {}, {}, 0});
    p.batch = bit->second;

    auto [git, newGroup] = groupOf.try_emplace(PairKey{r.mesh().get(), r.material().get()}, staticGroups_.size());
    if (newGroup) staticGroups_.push_back({r.mesh(), r.material(), {}, {}});
    staticGroups_[git->second].matrices.push_back(p.world);
    staticGroups_[git->second].bounds.push_back(p.box);
  }
  // Starting from the id order and sorting stably is what keeps ids in order within a chunk.
  std::vector<std::size_t> byChunk = order;
  std::stable_sort(byChunk.begin(), byChunk.end(), [&](std::size_t a, std::size_t b) {
    const Placed &pa = placed[a], &pb = placed[b];
    if (pa.batch != pb.batch) return pa.batch < pb.batch;
    // With x compared last, cubes next to each other along x tend to be neighbours in the index
    // list, which lets cull join them.
    return std::array{pa.cell[2], pa.cell[1], pa.cell[0]} < std::array{pb.cell[2], pb.cell[1], pb.cell[0]};
  });
  const Placed* chunkOf = nullptr;  // the first object of the chunk being filled
  for (std::size_t i : byChunk) {
    const Placed& p = placed[i];
    StaticBatch& b = staticBatches_[p.batch];
    // The batch is compared as well, since one batch can end in the same cube where the next
    // begins.
    if (!chunkOf || chunkOf->batch != p.batch || chunkOf->cell != p.cell) {
      b.chunks.push_back({static_cast<std::uint32_t>(b.indices.size()), 0, 0, {}});
      chunkOf = &p;
    }
    StaticChunk& chunk = b.chunks.back();
    const Mat4& m = p.world;
    const Mesh& mesh = *statics[i]->mesh();
    // Mesh indices count from the mesh's own first vertex; after 24 merged vertices, index 3
    // becomes 27.
    const auto base = static_cast<std::uint32_t>(b.vertices.size());
    for (const Vertex& v : mesh.vertices()) b.vertices.push_back({m.transformPoint(v.position), transformNormal(m, v.normal)});
    // A mirroring placement turns the winding over; swap two corners back.
    const bool mirrored = determinant3(m) < 0;
    const auto& idx = mesh.indices();
    // Leftover indices that make no whole triangle are dropped: 7 indices give 2 triangles.
    for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
      b.indices.push_back(base + idx[t]);
      b.indices.push_back(base + idx[mirrored ? t + 2 : t + 1]);
      b.indices.push_back(base + idx[mirrored ? t + 1 : t + 2]);
    }
    // Measured from the chunk's start after each object, so it grows as they join: 36 indices,
    // then 6 more, make 42.
    chunk.indexCount = static_cast<std::uint32_t>(b.indices.size()) - chunk.firstIndex;
    // Only real boxes widen the chunk; one holding nothing but empty boxes keeps its default
    // bounds.
    if (!p.box.empty()) {
      chunk.bounds.add(p.box.min);
      chunk.bounds.add(p.box.max);
    }
    ++chunk.objectCount;
    ++b.objectCount;
  }
}

void RenderQueue::cull(const Frustum& frustum, bool perObject, VisibleSet& out) const {
  out.clear();
  // The renderers of each group in sight, in order, as runs of `matrices`.
  auto cullGroups = [&](const std::vector<InstanceGroup>& groups, std::vector<VisibleSet::Instances>& runs,
                        std::vector<Mat4>& matrices) {
    for (std::size_t g = 0; g < groups.size(); ++g) {
      const InstanceGroup& group = groups[g];
      const std::size_t first = matrices.size();
      for (std::size_t i = 0; i < group.matrices.size(); ++i)
        if (frustum.intersects(group.bounds[i])) matrices.push_back(group.matrices[i]);
      // For a group of 5 with 2 in sight and 3 matrices already stored, the run is first 3, count
      // 2, and 3 are added to culled.
      const std::size_t count = matrices.size() - first;
      out.drawn += static_cast<int>(count);
      out.culled += static_cast<int>(group.matrices.size() - count);
      if (count > 0) runs.push_back({g, first, count});
    }
  };
  cullGroups(groups_, out.groups, out.matrices);
  if (perObject) {
    cullGroups(staticGroups_, out.staticGroups, out.staticMatrices);
    return;
  }
  for (std::size_t b = 0; b < staticBatches_.size(); ++b)
    for (const StaticChunk& c : staticBatches_[b].chunks) {
      // A chunk is taken or skipped whole, so objects outside the frustum count as drawn when
      // their chunk touches it.
      if (!frustum.intersects(c.bounds)) {
        out.culled += c.objectCount;
        continue;
      }
      out.drawn += c.objectCount;
      VisibleSet::IndexRun* last = out.staticRuns.empty() ? nullptr : &out.staticRuns.back();
      // Chunks at indices 0 to 35 and 36 to 59 become one run of 60; a culled chunk between two
      // others leaves a gap and starts a new run. The batch must match too, as each batch numbers
      // its indices from 0.
      if (last && last->batch == b && last->firstIndex + last->indexCount == c.firstIndex) {
        last->indexCount += c.indexCount;
        last->objectCount += c.objectCount;
      } else {
        out.staticRuns.push_back({b, c.firstIndex, c.indexCount, c.objectCount});
      }
    }
}

}  // namespace eng

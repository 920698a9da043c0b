#pragma once
// What a frame draws, worked out without any graphics API so it runs (and is
// tested) headless:
// - dynamic renderers grouped by (mesh, material): each group becomes one
//   instanced draw with one placement matrix per renderer;
// - static renderers (their object isStatic()) merged into one world-space
//   mesh per material. The merge is rebuilt only when the set of static
//   renderers, or one's mesh or material, changes; moving a static object
//   afterwards shows only after invalidateStatic() or the next change.
// Each camera then draws only what its frustum may show (cull): the dynamic
// renderers one by one, and the static batches by chunks: a batch's
// triangles are laid out cube of the world by cube of the world, so the
// chunks a camera sees are ranges of its index list, and neighbouring ones
// are drawn as one range.
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/math/Mat4.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace eng {

class Engine;
class Frustum;
class MeshRenderer;

struct InstanceGroup {
  MeshHandle mesh;
  MaterialHandle material;
  std::vector<Mat4> matrices;  // one per renderer, in attach order
  std::vector<Bounds> bounds;  // the world box of each
};

// The objects of a static batch whose world boxes have their centre in one
// cube of kStaticChunkSize on a side: a range of the batch's index list.
struct StaticChunk {
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
  int objectCount = 0;
  Bounds bounds;  // of its objects' world boxes
};

struct StaticBatch {
  MaterialHandle material;
  std::vector<Vertex> vertices;  // world space
  std::vector<std::uint32_t> indices;
  std::vector<StaticChunk> chunks;  // in index order, covering the list
  int objectCount = 0;
};

// What one camera sees of a queue. Groups and runs come in the queue's
// order, so the drawing order (material by material) is the same as without
// culling.
struct VisibleSet {
  struct Instances {
    std::size_t group = 0;  // in groups() (or staticGroups())
    std::size_t first = 0;  // its first matrix in `matrices` (or `staticMatrices`)
    std::size_t count = 0;
  };
  struct IndexRun {
    std::size_t batch = 0;  // in staticBatches()
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    int objectCount = 0;
  };
  std::vector<Instances> groups;  // dynamic groups with something in sight
  std::vector<Mat4> matrices;
  std::vector<IndexRun> staticRuns;  // merged ranges of the chunks in sight
  // One draw per object: the static renderers in sight, grouped like staticGroups().
  std::vector<Instances> staticGroups;
  std::vector<Mat4> staticMatrices;
  int drawn = 0;   // renderers in sight
  int culled = 0;  // renderers skipped

  void clear();
};

// The side of the cubes that static batches are cut into, in world units.
inline constexpr float kStaticChunkSize = 32;

class RenderQueue {
 public:
  // Gathers the visible renderers of the engine.
  void collect(const Engine& engine);
  // Same, from an explicit list (tests and tools).
  void collect(const std::vector<const MeshRenderer*>& renderers);

  // Non-empty groups of the dynamic renderers, in order of first appearance.
  const std::vector<InstanceGroup>& groups() const { return groups_; }
  const std::vector<StaticBatch>& staticBatches() const { return staticBatches_; }
  // The static renderers grouped like the dynamic ones, at their placement
  // when the batches were built (for drawing them one by one).
  const std::vector<InstanceGroup>& staticGroups() const { return staticGroups_; }

  int dynamicCount() const { return dynamicCount_; }
  int staticCount() const { return staticCount_; }
  // Grows by one every time the static batches are rebuilt.
  std::uint64_t staticRevision() const { return staticRevision_; }
  // Forces a rebuild of the static batches on the next collect.
  void invalidateStatic() { staticDirty_ = true; }

  // What a camera with this frustum draws of the last collect: per object
  // for drawing one by one, else by groups and static chunks.
  void cull(const Frustum& frustum, bool perObject, VisibleSet& out) const;

 private:
  struct PairKey {
    const void* mesh;
    const void* material;
    bool operator==(const PairKey&) const = default;
  };
  struct PairHash {
    std::size_t operator()(const PairKey& k) const {
      auto a = reinterpret_cast<std::uintptr_t>(k.mesh), b = reinterpret_cast<std::uintptr_t>(k.material);
      return std::hash<std::uintptr_t>()(a * 0x9E3779B97F4A7C15ull ^ b);
    }
  };
  struct StaticKey {
    std::uint64_t id;
    const Mesh* mesh;
    const Material* material;
    bool operator==(const StaticKey&) const = default;
  };

  void addDynamic(const MeshRenderer& r);
  void finishDynamic();
  void rebuildStatic(const std::vector<const MeshRenderer*>& statics);

  std::vector<InstanceGroup> groups_;
  std::unordered_map<PairKey, std::size_t, PairHash> groupIndex_;
  std::vector<StaticBatch> staticBatches_;
  std::vector<InstanceGroup> staticGroups_;
  std::vector<StaticKey> staticKeys_;
  std::vector<StaticKey> scratchKeys_;
  std::vector<const MeshRenderer*> scratchStatics_;
  int dynamicCount_ = 0;
  int staticCount_ = 0;
  std::uint64_t staticRevision_ = 0;
  bool staticDirty_ = false;
};

}  // namespace eng

// The recursive spawn of a theme node's children: the always-placed group,
// the selection of several, and the single pick, in that order of random
// draws; then the subtree of the single pick, then the subtrees of the
// listed children in the order they were spawned.
#include <stdexcept>
#include <string>

#include "dressing/LevelTheme.h"
#include "dressing/PickThresholds.h"
#include "dressing/QuarrowTransform.h"
#include "dressing/SpawnScratch.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "generation/LevelManager.h"
#include "generation/Utility.h"

namespace dressing {

SpawnScratch& spawnScratch() {
  thread_local SpawnScratch scratch;
  return scratch;
}

}  // namespace dressing

namespace {

using dressing::PendingChild;
using dressing::SpawnScratch;

// A theme that came from the loader keeps every rule checked here; a theme
// built in code may not, and then the drawing pass ends with this error
// instead of reading outside the node list.
const LTNode& nodeAt(const LevelTheme& theme, std::int32_t index) {
  const LTNode* n = theme.node(index);
  if (!n) throw std::out_of_range("the theme has no node " + std::to_string(index));
  return *n;
}

const GONode& childAt(const LevelTheme& theme, std::int32_t parent, std::int32_t child) {
  const GONode* n = theme.goNode(child);
  if (!n)
    throw std::invalid_argument("theme node " + std::to_string(parent) + " lists child " + std::to_string(child) +
                                ", which is not an object node");
  return *n;
}

bool hasChildren(const LTNode& n) { return n.children && !n.children->empty(); }

// Nesting of SpawnTile calls. The outermost call names the root for the
// spawn recorder and starts from an empty stack (an error may have left
// entries behind). A path deeper than the theme has nodes must repeat a node:
// the children form a cycle, which would otherwise recurse without end. Far
// below the stack's limit, nesting deeper than kMaxNesting is refused too.
constexpr std::size_t kMaxNesting = 4096;

// The error of a nesting too deep, out of line: the guard below runs for
// every SpawnTile call and stays small.
[[noreturn, gnu::cold, gnu::noinline]] void refuseNesting(std::int32_t node, bool cycle) {
  if (cycle) throw std::runtime_error("the children of theme node " + std::to_string(node) + " lead back to it (a cycle)");
  throw std::runtime_error("theme nodes nest deeper than " + std::to_string(kMaxNesting) + " levels at node " +
                           std::to_string(node));
}

class DepthGuard {
 public:
  [[gnu::always_inline]] DepthGuard(SpawnScratch& s, std::int32_t node, std::size_t nodeCount) : s_(s) {
    if (s_.depth == 0) {
      s_.pending.clear();
      s_.rootNode = node;
    } else if (s_.depth > nodeCount || s_.depth >= kMaxNesting) {
      refuseNesting(node, s_.depth > nodeCount);
    }
    ++s_.depth;
  }
  ~DepthGuard() { --s_.depth; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;

 private:
  SpawnScratch& s_;
};

// The child rule: spawns N and gives the record N hands its own children.
// The record is only read back from a spawned object when N has children
// that could use it.
// The tile's position and turn come by reference: as values they arrive in
// halves in vector registers, and the stores and reloads that spread them
// on the stack stalled the loads that followed.
bool spawnChild(LevelManager& lm, const GONode& n, const QuarrowTransform* parent, const eng::Vec3& tilePosition,
                const eng::Vec3& tileRotation, std::int32_t gridX, std::int32_t gridY, QuarrowTransform& record) {
  if (!n.gameObjectTile) {
    // The record is for the node's children; a node without any (a weighted
    // placeholder for nothing) only has its offsets drawn, if it draws them.
    if (hasChildren(n) || n.randomizeOffset) record = lm.CreateEmptyNode(n, parent, tilePosition, tileRotation, gridX, gridY);
    return true;
  }
  eng::SceneObject* c = lm.SpawnGameObject(n, parent, tilePosition, tileRotation, gridX, gridY);
  if (!c) {
    if (!parent) return false;
    record = *parent;
    return true;
  }
  if (hasChildren(n)) {
    const eng::Transform& t = c->transform();
    record = QuarrowTransform(t.position(), t.eulerAngles(), t.lossyScale());
  }
  return true;
}

// The three groups of a node's children as spawning walks them, from the
// running pass's index.
class IndexedGroups {
 public:
  explicit IndexedGroups(const dressing::ThemeIndex::Groups& g) : g_(g) {}
  template <class F>
  void forEachAlways(F&& f) const {
    for (const GONode* n : g_.always) f(*n);
  }
  const GONode* nextOfSeveral(bool usePreviousValues) const;
  const GONode* single() const;

 private:
  const dressing::ThemeIndex::Groups& g_;
};

// The same, gathered from the node's list on every call, checking every child.
class ListedGroups {
 public:
  ListedGroups(LevelManager& lm, const LevelTheme& theme, std::int32_t node) : lm_(lm), theme_(theme), node_(node) {}
  template <class F>
  void forEachAlways(F&& f) const {
    for (std::int32_t c : *nodeAt(theme_, node_).children) {
      const GONode& n = childAt(theme_, node_, c);
      if (n.alwaysPlace) f(n);
    }
  }
  const GONode* nextOfSeveral(bool usePreviousValues) const {
    return lm_.GetNonSolitaryTileNode(node_, usePreviousValues);
  }
  const GONode* single() const { return lm_.GetTileNode(node_); }

 private:
  LevelManager& lm_;
  const LevelTheme& theme_;
  std::int32_t node_;
};

// SpawnTile on a node that has a children list. Kept inline in SpawnTile
// (link-time optimisation would make a call of it, which cost about 35
// instructions a spawn).
template <class Groups>
[[gnu::always_inline]] inline void spawnGroups(LevelManager& lm, const Groups& groups, std::int32_t parentNodeIndex, std::size_t nodeCount,
                 eng::Vec3 tilePosition, eng::Vec3 tileRotation, const QuarrowTransform* parentTransform,
                 std::int32_t gridX, std::int32_t gridY) {
  SpawnScratch& s = dressing::spawnScratch();
  DepthGuard guard(s, parentNodeIndex, nodeCount);
  const std::size_t base = s.pending.size();
  QuarrowTransform record;

  auto spawnAndList = [&](const GONode& n) {
    const bool has = spawnChild(lm, n, parentTransform, tilePosition, tileRotation, gridX, gridY, record);
    // A child without children has nothing to descend into.
    if (hasChildren(n)) s.pending.push_back({n.index, has, record});
  };

  groups.forEachAlways(spawnAndList);
  for (const GONode* n = groups.nextOfSeveral(false); n; n = groups.nextOfSeveral(true)) spawnAndList(*n);
  if (const GONode* n = groups.single()) {
    const bool has = spawnChild(lm, *n, parentTransform, tilePosition, tileRotation, gridX, gridY, record);
    if (hasChildren(*n)) {
      const QuarrowTransform own = record;
      lm.SpawnTile(n->index, tilePosition, tileRotation, has ? &own : nullptr, gridX, gridY);
    }
  }
  // Each nested call appends after this call's entries and removes its own
  // before it returns, so this call's entries stay at [base, end).
  const std::size_t end = s.pending.size();
  for (std::size_t i = base; i < end; ++i) {
    const PendingChild child = s.pending[i];  // a copy: nested calls may grow the stack
    lm.SpawnTile(child.index, tilePosition, tileRotation, child.hasRecord ? &child.record : nullptr, gridX, gridY);
  }
  s.pending.resize(base);
}

// The same for a node the running pass has not indexed, out of line: a theme
// outside a drawing pass, or one that fails the index's checks.
[[gnu::noinline]] void spawnListedGroups(LevelManager& lm, const LevelTheme& theme, std::int32_t parentNodeIndex,
                                         eng::Vec3 tilePosition, eng::Vec3 tileRotation,
                                         const QuarrowTransform* parentTransform, std::int32_t gridX,
                                         std::int32_t gridY) {
  spawnGroups(lm, ListedGroups(lm, theme, parentNodeIndex), parentNodeIndex, theme.nodes.size(), tilePosition,
              tileRotation, parentTransform, gridX, gridY);
}

}  // namespace

void LevelManager::SpawnTile(std::int32_t parentNodeIndex, eng::Vec3 tilePosition, eng::Vec3 tileRotation,
                             const QuarrowTransform* parentTransform, std::int32_t gridX, std::int32_t gridY) {
  const LevelTheme* theme = levelTheme.get();
  if (!theme) return;
  const std::size_t nodeCount = theme->nodes.size();
  if (dressing::ThemeIndex* index = dressing::spawnScratch().indexFor(theme))
    if (const dressing::ThemeIndex::Groups* g = index->groups(parentNodeIndex)) {
      if (g->listed)
        spawnGroups(*this, IndexedGroups(*g), parentNodeIndex, nodeCount, tilePosition, tileRotation,
                    parentTransform, gridX, gridY);
      return;
    }
  if (!nodeAt(*theme, parentNodeIndex).children) return;
  spawnListedGroups(*this, *theme, parentNodeIndex, tilePosition, tileRotation, parentTransform, gridX, gridY);
}

namespace {
// Gathers the children of a node that belong to one pick group (single pick:
// placeSolitary set; several-pick: clear), with their weights. False when
// the node has no children list.
bool gatherPickGroup(const LevelTheme& theme, std::int32_t parentNodeIndex, bool solitary, dressing::PickGroup& g) {
  const LTNode& node = nodeAt(theme, parentNodeIndex);
  if (!node.children) return false;
  g.candidates.clear();
  g.weights.clear();
  for (std::int32_t c : *node.children) {
    const GONode& n = childAt(theme, parentNodeIndex, c);
    if (!n.alwaysPlace && n.placeSolitary == solitary) {
      g.candidates.push_back(&n);
      g.weights.push_back(n.tileProbability);
    }
  }
  g.total = Utility::WeightTotal(g.weights);
  g.byThreshold = false;
  return true;
}

// The pick group from the running pass's index, else gathered into the
// scratch group; nullptr when the node has no children list.
const dressing::PickGroup* pickGroup(const LevelTheme& theme, std::int32_t parentNodeIndex, bool solitary,
                                     SpawnScratch& s) {
  if (dressing::ThemeIndex* index = s.indexFor(&theme))
    if (const dressing::ThemeIndex::Groups* g = index->groups(parentNodeIndex))
      return g->listed ? (solitary ? &g->single : &g->several) : nullptr;
  return gatherPickGroup(theme, parentNodeIndex, solitary, s.picks) ? &s.picks : nullptr;
}

// The two weighted picks over a group: none without a draw when the group
// is empty.
// Inline, as the pick's own work is small (link-time optimisation made calls of them).
[[gnu::always_inline]] inline const GONode* pickSingle(const dressing::PickGroup* g) {
  if (!g || g->candidates.empty()) return nullptr;
  if (g->byThreshold) return g->candidates[dressing::pickByThreshold(g->thresholds, eng::random().next() & dressing::kValueBits)];
  return g->candidates[static_cast<std::size_t>(Utility::RandomChanceWithTotal(g->weights, g->total, eng::random().value()))];
}
[[gnu::always_inline]] inline const GONode* pickNextOfSeveral(const dressing::PickGroup* g,
                                                              bool usePreviousValues) {
  if (!g || g->candidates.empty()) return nullptr;
  const int i = Utility::RandomChanceCumulative(g->weights, usePreviousValues);
  return i < 0 ? nullptr : g->candidates[static_cast<std::size_t>(i)];
}

const GONode* IndexedGroups::nextOfSeveral(bool usePreviousValues) const {
  return pickNextOfSeveral(&g_.several, usePreviousValues);
}
const GONode* IndexedGroups::single() const { return pickSingle(&g_.single); }

}  // namespace

namespace dressing {

void ThemeIndex::reset(const LevelTheme& theme) {
  theme_ = &theme;
  library_ = &eng::templates();
  entries_.resize(theme.nodes.size());
  for (Entry& e : entries_) {
    e.grouped = false;
    e.resolved = false;
    e.resolvedFor = nullptr;
  }
}

ThemeIndex::Entry& ThemeIndex::entry(std::int32_t node) { return entries_[static_cast<std::size_t>(node)]; }

const ThemeIndex::Groups* ThemeIndex::gather(std::int32_t node) {
  if (!holds(node)) return nullptr;
  Entry& e = entry(node);
  if (!e.grouped) {
    const LTNode& n = asLTNode(theme_->nodes[static_cast<std::size_t>(node)]);
    Groups& g = e.groups;
    g.listed = n.children.has_value();
    g.always.clear();
    for (PickGroup* p : {&g.single, &g.several}) {
      p->candidates.clear();
      p->weights.clear();
    }
    e.sound = true;
    if (n.children)
      for (std::int32_t c : *n.children) {
        const GONode* child = theme_->goNode(c);
        if (!child) {
          e.sound = false;
          break;
        }
        if (child->alwaysPlace) {
          g.always.push_back(child);
        } else {
          PickGroup& p = child->placeSolitary ? g.single : g.several;
          p.candidates.push_back(child);
          p.weights.push_back(child->tileProbability);
        }
      }
    for (PickGroup* p : {&g.single, &g.several}) p->total = Utility::WeightTotal(p->weights);
    g.single.byThreshold = pickThresholds(g.single.weights, g.single.total, g.single.thresholds);
    e.grouped = true;
  }
  return e.sound ? &e.groups : nullptr;
}

ThemeIndex::ObjectNode* ThemeIndex::object(const GONode& node) {
  if (!holds(node.index)) return nullptr;
  Entry& e = entry(node.index);
  if (e.resolved && e.resolvedFor == &node) return &e.object;
  // A node whose index is not its position (a theme built in code) is not
  // indexed: the spawn goes by name.
  if (theme_->goNode(node.index) != &node || !node.tilePrefab) return nullptr;
  e.object = ObjectNode{};
  e.object.prefab = library_->find(*node.tilePrefab);
  e.resolved = e.object.prefab != nullptr;
  e.resolvedFor = &node;
  return e.resolved ? &e.object : nullptr;
}

}  // namespace dressing

const GONode* LevelManager::GetTileNode(std::int32_t parentNodeIndex) {
  const LevelTheme* theme = levelTheme.get();
  if (!theme) return nullptr;
  return pickSingle(pickGroup(*theme, parentNodeIndex, true, dressing::spawnScratch()));
}

const GONode* LevelManager::GetNonSolitaryTileNode(std::int32_t parentNodeIndex, bool usePreviousValues) {
  const LevelTheme* theme = levelTheme.get();
  if (!theme) return nullptr;
  return pickNextOfSeveral(pickGroup(*theme, parentNodeIndex, false, dressing::spawnScratch()), usePreviousValues);
}

// The recursive spawn of a theme node's children: the always-placed group,
// the selection of several, and the single pick, in that order of random
// draws; then the subtree of the single pick, then the subtrees of the
// listed children in the order they were spawned.
#include <stdexcept>
#include <string>

#include "dressing/LevelTheme.h"
#include "dressing/QuarrowTransform.h"
#include "dressing/SpawnScratch.h"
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

class DepthGuard {
 public:
  DepthGuard(SpawnScratch& s, std::int32_t node, std::size_t nodeCount) : s_(s) {
    if (s_.depth == 0) {
      s_.pending.clear();
      s_.rootNode = node;
    } else if (s_.depth > nodeCount) {
      throw std::runtime_error("the children of theme node " + std::to_string(node) + " lead back to it (a cycle)");
    } else if (s_.depth >= kMaxNesting) {
      throw std::runtime_error("theme nodes nest deeper than " + std::to_string(kMaxNesting) + " levels at node " +
                               std::to_string(node));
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
bool spawnChild(LevelManager& lm, const GONode& n, const QuarrowTransform* parent, eng::Vec3 tilePosition,
                       eng::Vec3 tileRotation, std::int32_t gridX, std::int32_t gridY, QuarrowTransform& record) {
  if (!n.gameObjectTile) {
    record = lm.CreateEmptyNode(n, parent, tilePosition, tileRotation, gridX, gridY);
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

}  // namespace

void LevelManager::SpawnTile(std::int32_t parentNodeIndex, eng::Vec3 tilePosition, eng::Vec3 tileRotation,
                             const QuarrowTransform* parentTransform, std::int32_t gridX, std::int32_t gridY) {
  const LevelTheme* theme = levelTheme.get();
  if (!theme) return;
  const LTNode& node = nodeAt(*theme, parentNodeIndex);
  if (!node.children) return;

  SpawnScratch& s = dressing::spawnScratch();
  DepthGuard guard(s, parentNodeIndex, theme->nodes.size());
  const std::size_t base = s.pending.size();
  QuarrowTransform record;

  auto spawnAndList = [&](const GONode& n) {
    const bool has = spawnChild(*this, n, parentTransform, tilePosition, tileRotation, gridX, gridY, record);
    // A child without children has nothing to descend into.
    if (hasChildren(n)) s.pending.push_back({n.index, has, record});
  };

  for (std::int32_t c : *node.children) {
    const GONode& n = childAt(*theme, parentNodeIndex, c);
    if (n.alwaysPlace) spawnAndList(n);
  }
  for (const GONode* n = GetNonSolitaryTileNode(parentNodeIndex, false); n;
       n = GetNonSolitaryTileNode(parentNodeIndex, true))
    spawnAndList(*n);
  if (const GONode* n = GetTileNode(parentNodeIndex)) {
    const bool has = spawnChild(*this, *n, parentTransform, tilePosition, tileRotation, gridX, gridY, record);
    if (hasChildren(*n)) {
      const QuarrowTransform own = record;
      SpawnTile(n->index, tilePosition, tileRotation, has ? &own : nullptr, gridX, gridY);
    }
  }
  // Each nested call appends after this call's entries and removes its own
  // before it returns, so this call's entries stay at [base, end).
  const std::size_t end = s.pending.size();
  for (std::size_t i = base; i < end; ++i) {
    const PendingChild child = s.pending[i];  // a copy: nested calls may grow the stack
    SpawnTile(child.index, tilePosition, tileRotation, child.hasRecord ? &child.record : nullptr, gridX, gridY);
  }
  s.pending.resize(base);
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
  return true;
}

// The pick group from the running pass's index, else gathered into the
// scratch group; nullptr when the node has no children list.
const dressing::PickGroup* pickGroup(const LevelTheme& theme, std::int32_t parentNodeIndex, bool solitary,
                                     SpawnScratch& s) {
  if (dressing::ThemeIndex* index = s.indexFor(&theme)) return index->pickGroup(parentNodeIndex, solitary);
  return gatherPickGroup(theme, parentNodeIndex, solitary, s.picks) ? &s.picks : nullptr;
}
}  // namespace

namespace dressing {

void ThemeIndex::reset(const LevelTheme& theme) {
  theme_ = &theme;
  entries_.resize(theme.nodes.size());
  for (Entry& e : entries_) {
    e.grouped = false;
    e.resolved = false;
  }
}

ThemeIndex::Entry& ThemeIndex::entry(std::int32_t node) {
  // Positions outside the node list are refused by nodeAt before they get here.
  return entries_[static_cast<std::size_t>(node)];
}

const PickGroup* ThemeIndex::pickGroup(std::int32_t node, bool solitary) {
  nodeAt(*theme_, node);
  Entry& e = entry(node);
  if (!e.grouped) {
    e.listed = gatherPickGroup(*theme_, node, true, e.single);
    if (e.listed) gatherPickGroup(*theme_, node, false, e.several);
    e.grouped = true;
  }
  if (!e.listed) return nullptr;
  return solitary ? &e.single : &e.several;
}

const eng::TemplateLibrary::Template* ThemeIndex::prefab(const GONode& node) {
  // A node whose index is not its position (a theme built in code) is not
  // indexed: the spawn goes by name.
  if (theme_->goNode(node.index) != &node || !node.tilePrefab) return nullptr;
  Entry& e = entry(node.index);
  if (!e.resolved) {
    e.prefab = eng::templates().find(*node.tilePrefab);
    e.resolved = e.prefab != nullptr;
  }
  return e.prefab;
}

}  // namespace dressing

const GONode* LevelManager::GetTileNode(std::int32_t parentNodeIndex) {
  const LevelTheme* theme = levelTheme.get();
  if (!theme) return nullptr;
  const dressing::PickGroup* g = pickGroup(*theme, parentNodeIndex, true, dressing::spawnScratch());
  if (!g || g->candidates.empty()) return nullptr;
  return g->candidates[static_cast<std::size_t>(Utility::RandomChance(g->weights))];
}

const GONode* LevelManager::GetNonSolitaryTileNode(std::int32_t parentNodeIndex, bool usePreviousValues) {
  const LevelTheme* theme = levelTheme.get();
  if (!theme) return nullptr;
  const dressing::PickGroup* g = pickGroup(*theme, parentNodeIndex, false, dressing::spawnScratch());
  if (!g || g->candidates.empty()) return nullptr;
  const int i = Utility::RandomChanceCumulative(g->weights, usePreviousValues);
  return i < 0 ? nullptr : g->candidates[static_cast<std::size_t>(i)];
}

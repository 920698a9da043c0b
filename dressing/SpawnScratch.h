#pragma once
// Working state of the spawning code, kept between calls so that spawning
// allocates nothing of its own once the buffers have grown: the children
// still to be descended into (one stack shared by the nested SpawnTile
// calls, each owning the entries it appended), the candidate lists of the
// weighted picks, the nesting depth, a count of footprint writes, the
// remembered angle conversions, and the theme index of the drawing pass
// that is running.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "dressing/QuarrowTransform.h"
#include "dressing/RotationMemo.h"
#include "engine/core/Templates.h"

class GONode;
class LevelTheme;

namespace dressing {


// The children of a node that take part in one weighted pick, with their
// weights and Utility::WeightTotal of them; for the theme index's groups
// also the counts of the single pick by the draw's bits (PickThresholds.h).
struct PickGroup {
  std::vector<const GONode*> candidates;
  std::vector<float> weights;
  float total = 0;
  bool byThreshold = false;
  std::vector<std::uint32_t> thresholds;
};

// What spawning reads of a theme over and over, worked out once per node for
// one drawing pass: the children of a node by group and the template of an
// object node. An entry is filled the first time its node is used, and a
// node with a child that is not an object node is not indexed, so a broken
// node raises its error where spawning meets it, as without the index.
class ThemeIndex {
 public:
  // The children of a node by group, each in the order of the node's list.
  struct Groups {
    bool listed = false;  // the node has a children list
    std::vector<const GONode*> always;
    PickGroup single, several;
  };

  // Starts over for a theme; the buffers of earlier passes are kept.
  void reset(const LevelTheme& theme);
  const LevelTheme* theme() const { return theme_; }

  // The groups of a node; nullptr when the position names no node or one of
  // its children is no object node.
  const Groups* groups(std::int32_t node) {
    // Asked for every SpawnTile call: the entry of a node met before is
    // answered here, without a call.
    if (holds(node)) {
      const Entry& e = entries_[static_cast<std::size_t>(node)];
      if (e.grouped) return e.sound ? &e.groups : nullptr;
    }
    return gather(node);
  }
  // What spawning keeps of an object node whose template the library has.
  struct ObjectNode {
    const eng::TemplateLibrary::Template* prefab = nullptr;
    // The Euler angles of the last base rotation a copy of the node started
    // from, read back through the memo, plus the node's own rotation offset:
    // the same sum the spawn would make, without the memo's look-up while
    // the copies start from that rotation (their template's).
    std::array<std::uint64_t, 2> base{};
    bool turnKnown = false;
    eng::Vec3 turned;
  };
  // The entry of an object node; nullptr when the library has no template of
  // its name (the spawn then goes by name and logs) or the node is not
  // indexed.
  ObjectNode* object(const GONode& node);
  // The template library, looked up once per pass.
  const eng::TemplateLibrary& library() const { return *library_; }

 private:
  struct Entry {
    bool grouped = false;
    bool sound = false;  // every child is an object node
    Groups groups;
    bool resolved = false;
    const GONode* resolvedFor = nullptr;  // the node `object` was found for
    ObjectNode object;
  };
  bool holds(std::int32_t node) const {
    return node >= 0 && static_cast<std::size_t>(node) < entries_.size();
  }
  Entry& entry(std::int32_t node);
  // groups() for a node not grouped yet.
  const Groups* gather(std::int32_t node);
  const LevelTheme* theme_ = nullptr;
  const eng::TemplateLibrary* library_ = nullptr;
  std::vector<Entry> entries_;
};

struct PendingChild {
  std::int32_t index = 0;
  bool hasRecord = false;  // false: the child hands its children no record
  QuarrowTransform record;
};

struct SpawnScratch {
  std::vector<PendingChild> pending;
  PickGroup picks;
  std::size_t depth = 0;        // SpawnTile calls in progress
  std::int32_t rootNode = -1;   // node of the outermost SpawnTile call in progress
  std::uint64_t footprintWrites = 0;  // cells MarkCustomTileType has written
  RotationMemo rotations;
  ThemeIndex index;
  bool indexing = false;  // a drawing pass is running with `index`

  // The index of the running pass when it is for this theme, or nullptr.
  ThemeIndex* indexFor(const LevelTheme* theme) {
    return indexing && theme && index.theme() == theme ? &index : nullptr;
  }
};

// Indexes a theme for a drawing pass while it lives; a pass inside another
// (a script woken by a copy may start one) hands the index back to the
// outer pass's theme when it ends.
class UseThemeIndex {
 public:
  UseThemeIndex(SpawnScratch& s, const LevelTheme& theme)
      : s_(s), previousTheme_(s.indexing ? s.index.theme() : nullptr) {
    s_.index.reset(theme);
    s_.indexing = true;
  }
  ~UseThemeIndex() {
    s_.indexing = previousTheme_ != nullptr;
    if (previousTheme_) s_.index.reset(*previousTheme_);
  }
  UseThemeIndex(const UseThemeIndex&) = delete;
  UseThemeIndex& operator=(const UseThemeIndex&) = delete;

 private:
  SpawnScratch& s_;
  const LevelTheme* previousTheme_;
};

// One per thread (the engine runs scripts on one thread).
SpawnScratch& spawnScratch();

}  // namespace dressing

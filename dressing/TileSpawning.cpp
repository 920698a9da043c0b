// Placing one copy of a theme node's template, the transform record of a
// grouping node, and the footprint a spawned object marks on the
// custom-type grid.
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "dressing/ExactTests.h"
#include "dressing/LevelTheme.h"
#include "dressing/QuarrowTransform.h"
#include "dressing/QuarterTurn.h"
#include "dressing/SpawnRecorder.h"
#include "dressing/SpawnScratch.h"
#include "dressing/TileObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/math/Rounding.h"
#include "generation/LevelManager.h"

namespace {

// A node's offsets: position offset, rotation offset, scale factors. They
// are the node's own fields, read where they stand, or values drawn for one
// spawn (copying the fields into a struct first made the reads wait on the
// copy's stores).
struct Offsets {
  const eng::Vec3& dp;
  const eng::Vec3& dr;
  const eng::Vec3& ds;
};
struct DrawnOffsets {
  eng::Vec3 dp, dr, ds;
};

// The node's offsets; with randomizeOffset each of the nine components is
// drawn into `drawn` between the field and its twin, always in the order
// position x y z, rotation x y z, scale x y z.
Offsets offsetsOf(const GONode& n, DrawnOffsets& drawn) {
  if (!n.randomizeOffset) return {n.position, n.rotation, n.scale};
  // The draws go through a copy of the global generator, put back after
  // them: the same values, with the state kept in registers between draws.
  eng::Random& global = eng::random();
  eng::Random r = global;
  drawn.dp.x = r.range(n.position.x, n.maxPosition.x);
  drawn.dp.y = r.range(n.position.y, n.maxPosition.y);
  drawn.dp.z = r.range(n.position.z, n.maxPosition.z);
  drawn.dr.x = r.range(n.rotation.x, n.maxRotation.x);
  drawn.dr.y = r.range(n.rotation.y, n.maxRotation.y);
  drawn.dr.z = r.range(n.rotation.z, n.maxRotation.z);
  drawn.ds.x = r.range(n.scale.x, n.maxScale.x);
  drawn.ds.y = r.range(n.scale.y, n.maxScale.y);
  drawn.ds.z = r.range(n.scale.z, n.maxScale.z);
  global = r;
  return {drawn.dp, drawn.dr, drawn.ds};
}

// Under a root object without a placement of its own, local placement is
// world placement, and the copy can be placed in local terms directly.
bool isUntransformedRoot(const eng::Transform& t) {
  return !t.parent() && dressing::isZero(t.localPosition()) && dressing::isIdentity(t.localRotation()) &&
         dressing::isOne(t.localScale());
}

// The rotation of a copy: its Euler angles (read back in [0, 360)) plus the
// node's rotation offset (`turned`, that sum), plus the tile's turn when
// placed from the tile, the yaw (3D) or roll (2D) negated when the node
// inverts it.
eng::Vec3 finalEuler(eng::Vec3 turned, bool addTileTurn, eng::Vec3 tileRotation, bool invert, bool is2D) {
  eng::Vec3 e = turned;
  if (addTileTurn) e += tileRotation;
  if (invert) {
    if (is2D)
      e.z = -e.z;
    else
      e.y = -e.y;
  }
  return e;
}

// The Euler angles of a copy's base rotation plus the node's rotation
// offset. Where the node's offsets are fixed, the sum is kept in the node's
// entry for the base it was made from: the copies of one node start from
// their template's rotation, so the memo is asked once.
eng::Vec3 turnedBase(const eng::Quat& base, const Offsets& o, dressing::ThemeIndex::ObjectNode* entry,
                     dressing::RotationMemo& memo) {
  if (!entry) return memo.toEuler(base) + o.dr;
  // Compared as two words: std::array's == would call memcmp.
  const auto bits = std::bit_cast<std::array<std::uint64_t, 2>>(base);
  if (!entry->turnKnown || entry->base[0] != bits[0] || entry->base[1] != bits[1]) {
    entry->base = bits;
    entry->turned = memo.toEuler(base) + o.dr;
    entry->turnKnown = true;
  }
  return entry->turned;
}

}  // namespace

// A copy of the template, at the template's own placement, is placed: at the
// parent record (position, rotation and scale) when the node inherits it and
// there is one, else at the tile position keeping the template's rotation
// and scale; made a child of this object keeping its world placement; turned
// by its rotation offset (and the tile's turn when placed from the tile);
// moved by its position offset along its own axes; scaled by its scale
// factors; flagged static; and it marks its footprint and gets its stamp
// when the node asks for them.
eng::SceneObject* LevelManager::SpawnGameObject(const GONode& goNode, const QuarrowTransform* parentTransform,
                                                eng::Vec3 tilePosition, eng::Vec3 tileRotation, std::int32_t gridX,
                                                std::int32_t gridY) {
  if (!goNode.tilePrefab) return nullptr;
  dressing::SpawnScratch& s = dressing::spawnScratch();
  // A name missing from the library spawns nothing, like no template (the
  // library logs the name); the theme loader refuses such names up front
  // when it is given the library.
  dressing::ThemeIndex* index = s.indexFor(levelTheme.get());
  dressing::ThemeIndex::ObjectNode* entry = index ? index->object(goNode) : nullptr;
  const eng::TemplateLibrary::Template* prefab = entry ? entry->prefab : nullptr;
  dressing::SpawnRecorder* recorder = dressing::SpawnRecorder::active();
  eng::Transform& parent = transform();
  // A template that copies by cloning runs no script while it is copied, so
  // under an untransformed root its copy is linked under the parent as it is
  // made, which spares setParent's checks: nothing can move or re-parent
  // the root meanwhile. Any other copy is made without a parent and put
  // under it afterwards, so that its scripts still wake before they have one.
  const bool linkedAtOnce =
      prefab && eng::TemplateLibrary::copiesByCloning(*prefab) && isUntransformedRoot(parent);
  eng::Transform* under = linkedAtOnce ? &parent : nullptr;
  eng::SceneObject* copy = nullptr;
  if (!prefab)
    copy = eng::templates().instantiate(*goNode.tilePrefab);
  else if (recorder && recorder->rootOnlyCopies())
    copy = index->library().instantiateRootOnly(*prefab, under);
  else
    copy = index->library().instantiate(*prefab, under);
  if (!copy) return nullptr;

  DrawnOffsets drawn;
  const Offsets o = offsetsOf(goNode, drawn);
  dressing::RotationMemo& memo = s.rotations;
  eng::Transform& t = copy->transform();
  const bool fromParent = goNode.inheritParentOffset && parentTransform;

  if (linkedAtOnce || isUntransformedRoot(parent)) {
    // Base placement, already in the parent's terms (linking keeps the
    // copy's local values).
    eng::Vec3 position = fromParent ? parentTransform->position : tilePosition;
    const eng::Quat base = fromParent ? memo.fromEuler(parentTransform->rotation) : t.localRotation();
    const eng::Vec3 baseScale = fromParent ? parentTransform->scale : t.localScale();
    if (!linkedAtOnce) t.setParent(&parent, false);
    // Drawn offsets and a base from the record vary from copy to copy.
    const eng::Vec3 turned = turnedBase(base, o, goNode.randomizeOffset || fromParent ? nullptr : entry, memo);
    const eng::Quat rotation =
        memo.fromEuler(finalEuler(turned, !fromParent, tileRotation, goNode.invertRotation, is2D));
    // The offset runs along the copy's own axes, turned but not scaled.
    if (!dressing::isZero(o.dp)) position += rotation * o.dp;
    t.setLocalPosition(position);
    t.setLocalRotation(rotation);
    t.setLocalScale(eng::scale(o.ds, baseScale));
  } else {
    if (fromParent) {
      t.setPosition(parentTransform->position);
      t.setRotation(memo.fromEuler(parentTransform->rotation));
      t.setLocalScale(parentTransform->scale);
    } else {
      t.setPosition(tilePosition);
    }
    t.setParent(&parent, true);
    t.setLocalRotation(memo.fromEuler(finalEuler(memo.toEuler(t.localRotation()) + o.dr, !fromParent, tileRotation,
                                                 goNode.invertRotation, is2D)));
    if (!dressing::isZero(o.dp)) t.translate(t.rotation() * o.dp);
    t.setLocalScale(eng::scale(o.ds, t.localScale()));
  }
  copy->setStatic(goNode.isStatic);

  if (goNode.markOnCustomTileTypeMap) {
    // A footprint that turns onto itself needs no yaw (which, for a drawn
    // rotation, would cost the memo a miss and a conversion).
    const int yaw = dressing::turnInvariantFootprint(goNode.customTilePattern)
                        ? 0
                        : eng::roundToInt(memo.toEuler(t.localRotation()).y);
    MarkCustomTileType(gridX, gridY, goNode.customTilePattern, yaw);
  }
  if (goNode.addTileObject) {
    const std::int32_t room = roomGrid.inside(gridX, gridY) ? roomGrid(gridX, gridY) : -1;
    copy->addComponent<TileObject>(Coord(gridX, gridY), room);
  }
  if (recorder)
    recorder->add(*copy, s.depth > 0 ? s.rootNode : -1, Coord(gridX, gridY));
  return copy;
}

QuarrowTransform LevelManager::CreateEmptyNode(const GONode& goNode, const QuarrowTransform* parentTransform,
                                               eng::Vec3 tilePosition, eng::Vec3 tileRotation, std::int32_t,
                                               std::int32_t) {
  QuarrowTransform t(eng::Vec3::zero(), eng::Vec3::zero(), eng::Vec3::zero());
  DrawnOffsets drawn;
  const Offsets o = offsetsOf(goNode, drawn);
  if (goNode.inheritParentOffset && parentTransform) {
    const eng::Quat turn = dressing::spawnScratch().rotations.fromEuler(parentTransform->rotation);
    t.position = parentTransform->position + turn * o.dp;
    t.rotation = parentTransform->rotation + o.dr;
    t.scale = eng::scale(o.ds, parentTransform->scale);
  } else {
    t.position = tilePosition + o.dp;
    t.rotation = tileRotation + o.dr;
    t.scale = o.ds;
  }
  return t;
}

void LevelManager::MarkCustomTileType(std::int32_t gridX, std::int32_t gridY, std::int32_t customTileTypePattern,
                                      int yRotation) {
  // The mask's nine cells as bits, visited lowest first.
  auto cells = static_cast<std::uint32_t>(customTileTypePattern) & 0x1FFu;
  // Whole quarter turns, a half going to the even neighbour: 45 gives 0,
  // 135 and 225 give 2, 315 gives 4 (no turn).
  const int turns = eng::roundToInt(std::abs(static_cast<float>(yRotation)) / 90.0f) % 4;
  if (turns != 0) {
    std::array<bool, 9> flags{};
    for (std::size_t n = 0; n < 9; ++n) flags[n] = (cells >> n) & 1u;
    for (int i = 0; i < turns; ++i) dressing::quarterTurn<3>(flags);
    cells = 0;
    for (std::size_t n = 0; n < 9; ++n) cells |= std::uint32_t{flags[n]} << n;
  }

  dressing::SpawnScratch& s = dressing::spawnScratch();
  for (; cells != 0; cells &= cells - 1) {
    const int n = std::countr_zero(cells);
    const int x = gridX + n % 3 - 1, y = gridY + n / 3 - 1;
    if (!levelCustomTypeGrid.inside(x, y)) continue;
    levelCustomTypeGrid(x, y) = TileType::CustomType;
    ++s.footprintWrites;
  }
}

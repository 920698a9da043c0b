// Placing one copy of a theme node's template, the transform record of a
// grouping node, and the footprint a spawned object marks on the
// custom-type grid.
#include <array>
#include <cmath>
#include <cstdlib>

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

struct Offsets {
  eng::Vec3 dp, dr, ds;  // position offset, rotation offset, scale factors
};

// The node's offsets; with randomizeOffset each of the nine components is
// drawn between the field and its twin, always in the order
// position x y z, rotation x y z, scale x y z.
Offsets offsetsOf(const GONode& n) {
  Offsets o{n.position, n.rotation, n.scale};
  if (n.randomizeOffset) {
    eng::Random& r = eng::random();
    o.dp.x = r.range(n.position.x, n.maxPosition.x);
    o.dp.y = r.range(n.position.y, n.maxPosition.y);
    o.dp.z = r.range(n.position.z, n.maxPosition.z);
    o.dr.x = r.range(n.rotation.x, n.maxRotation.x);
    o.dr.y = r.range(n.rotation.y, n.maxRotation.y);
    o.dr.z = r.range(n.rotation.z, n.maxRotation.z);
    o.ds.x = r.range(n.scale.x, n.maxScale.x);
    o.ds.y = r.range(n.scale.y, n.maxScale.y);
    o.ds.z = r.range(n.scale.z, n.maxScale.z);
  }
  return o;
}

}  // namespace

eng::SceneObject* LevelManager::SpawnGameObject(const GONode& goNode, const QuarrowTransform* parentTransform,
                                                eng::Vec3 tilePosition, eng::Vec3 tileRotation, std::int32_t gridX,
                                                std::int32_t gridY) {
  if (!goNode.tilePrefab) return nullptr;
  // A name missing from the library spawns nothing, like no template; the
  // theme loader reports such names when it is given the library.
  const eng::TemplateLibrary& library = eng::templates();
  if (!library.has(*goNode.tilePrefab)) return nullptr;
  eng::SceneObject* copy = library.instantiate(*goNode.tilePrefab);
  if (!copy) return nullptr;

  const Offsets o = offsetsOf(goNode);
  eng::Transform& t = copy->transform();
  const bool fromParent = goNode.inheritParentOffset && parentTransform;
  if (fromParent) {
    t.setPosition(parentTransform->position);
    t.setRotation(eng::Quat::euler(parentTransform->rotation));
    t.setLocalScale(parentTransform->scale);
  } else {
    t.setPosition(tilePosition);
  }
  t.setParent(&transform(), true);

  eng::Vec3 e = t.localEulerAngles() + o.dr;
  if (!fromParent) e += tileRotation;
  if (goNode.invertRotation) {
    if (is2D)
      e.z = -e.z;
    else
      e.y = -e.y;
  }
  t.setLocalEulerAngles(e);
  // The offset runs along the copy's own axes, turned but not scaled.
  if (!(o.dp == eng::Vec3::zero())) t.translate(t.rotation() * o.dp);
  t.setLocalScale(eng::scale(o.ds, t.localScale()));
  copy->setStatic(goNode.isStatic);

  if (goNode.markOnCustomTileTypeMap)
    MarkCustomTileType(gridX, gridY, goNode.customTilePattern, eng::roundToInt(t.localEulerAngles().y));
  if (goNode.addTileObject) {
    const std::int32_t room = roomGrid.inside(gridX, gridY) ? roomGrid(gridX, gridY) : -1;
    copy->addComponent<TileObject>(Coord(gridX, gridY), room);
  }
  if (dressing::SpawnRecorder* recorder = dressing::SpawnRecorder::active()) {
    const dressing::SpawnScratch& s = dressing::spawnScratch();
    recorder->add(*copy, s.depth > 0 ? s.rootNode : -1, Coord(gridX, gridY));
  }
  return copy;
}

QuarrowTransform LevelManager::CreateEmptyNode(const GONode& goNode, const QuarrowTransform* parentTransform,
                                               eng::Vec3 tilePosition, eng::Vec3 tileRotation, std::int32_t,
                                               std::int32_t) {
  QuarrowTransform t(eng::Vec3::zero(), eng::Vec3::zero(), eng::Vec3::zero());
  const Offsets o = offsetsOf(goNode);
  if (goNode.inheritParentOffset && parentTransform) {
    t.position = parentTransform->position + eng::Quat::euler(parentTransform->rotation) * o.dp;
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
  std::array<bool, 9> flags{};
  for (int n = 0; n < 9; ++n) flags[static_cast<std::size_t>(n)] = (customTileTypePattern >> n) & 1;
  // Whole quarter turns, a half going to the even neighbour: 45 gives 0,
  // 135 and 225 give 2, 315 gives 4 (no turn).
  const int turns = eng::roundToInt(std::abs(static_cast<float>(yRotation)) / 90.0f);
  for (int i = 0; i < turns % 4; ++i) dressing::quarterTurn<3>(flags);

  dressing::SpawnScratch& s = dressing::spawnScratch();
  for (int n = 0; n < 9; ++n) {
    if (!flags[static_cast<std::size_t>(n)]) continue;
    const int x = gridX + n % 3 - 1, y = gridY + n / 3 - 1;
    if (!levelCustomTypeGrid.inside(x, y)) continue;
    levelCustomTypeGrid(x, y) = TileType::CustomType;
    ++s.footprintWrites;
  }
}

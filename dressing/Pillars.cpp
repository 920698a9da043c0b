// Pillars where wall pieces meet. The corner family looks diagonally from a
// cell at the three cells around each of its corners; the middle family
// looks at a pair of neighbouring cells and puts a pillar at the midpoint of
// the edge they share with two empty (or hallway) cells. Every pillar stands
// on a corner point of the cell that decides it.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "dressing/CornerPillars.h"
#include "dressing/GridReach.h"
#include "dressing/TilePlacement.h"
#include "generation/LevelManager.h"

namespace {

// The four diagonal directions in the order they are tried, and the facing
// angle of a corner pillar in each.
struct Corner {
  int i, j;
  float angle;
};
constexpr Corner kCorners[4] = {{-1, -1, -180.0f}, {-1, 1, -90.0f}, {1, -1, 90.0f}, {1, 1, 0.0f}};

// A cell of a grid, where a cell outside the grid matches no kind at all.
// The layout's empty margin keeps every cell read here inside the grid; on
// a hand-made grid without the margin no pillar is placed from outside.
bool is(const Grid<TileType>& g, int x, int y, TileType kind) { return g.inside(x, y) && g(x, y) == kind; }

// The same test for the cells around one cell, with the bounds checked once
// for all of them when the cell lies away from the border.
class Cells {
 public:
  Cells(const Grid<TileType>& g, int x, int y) : g_(g), all_(dressing::neighboursInside(g, x, y)) {}
  // Inline: a call (link-time optimisation made one) cost more than the test.
  [[gnu::always_inline]] bool is(int x, int y, TileType kind) const {
    return (all_ || g_.inside(x, y)) && g_(x, y) == kind;
  }

 private:
  const Grid<TileType>& g_;
  bool all_;
};

// The three cells around the corner of (x, y) towards (i, j):
// A = (x + i, y), B = (x, y + j), C = (x + i, y + j).
struct Around {
  TileType a, b, c;
};
Around around(const Grid<TileType>& g, int x, int y, int i, int j) {
  return {g(x + i, y), g(x, y + j), g(x + i, y + j)};
}

// Spawns a pillar tag for the cell (x, y) at its corner point towards
// (i, j), the angle taking the place of the yaw (3D) or the roll (2D).
void spawnPillar(LevelManager& lm, TileTag tag, int x, int y, eng::Vec3 p, eng::Vec3 r, int i, int j, float angle) {
  const eng::Vec3 rotation = lm.is2D ? eng::Vec3{r.x, r.y, angle} : eng::Vec3{r.x, angle, r.z};
  lm.SpawnTile(static_cast<std::int32_t>(tag), p + dressing::halfStep(lm, i, j), rotation, nullptr, x, y);
}

// The test of SpawnRoomCornerPillar: an outer corner of the ground area,
// or (not for hallways) the corner where a hallway runs along its side.
constexpr bool outerCorner(const Around& n, TileType ground) {
  constexpr TileType E = TileType::Empty, H = TileType::Hallway;
  if (n.c != ground) return false;
  if (n.a == E && n.b == E) return true;
  return ground != H && ((n.a == H && n.b == E) || (n.a == E && n.b == H));
}

// The test of SpawnRoomInvCornerPillar: an inner corner (all three cells
// floor of some kind), all three of the ground with forceSame, else at
// least one of the ground and, unless excluded is Empty, none excluded.
constexpr bool innerCorner(const Around& n, TileType ground, TileType excluded, bool forceSame) {
  constexpr TileType E = TileType::Empty;
  if (n.a == E || n.b == E || n.c == E) return false;
  if (forceSame) return n.a == ground && n.b == ground && n.c == ground;
  if (n.a != ground && n.b != ground && n.c != ground) return false;
  return excluded == E || (n.a != excluded && n.b != excluded && n.c != excluded);
}

}  // namespace

void LevelManager::SpawnRoomCornerPillar(TileType groundType, TileTag pillarTag, std::int32_t gridX, std::int32_t gridY,
                                         eng::Vec3 tilePosition, eng::Vec3 tileRotation) {
  for (const Corner& k : kCorners) {
    if (!levelGrid.inside(gridX + k.i, gridY + k.j)) continue;
    if (outerCorner(around(levelGrid, gridX, gridY, k.i, k.j), groundType))
      spawnPillar(*this, pillarTag, gridX, gridY, tilePosition, tileRotation, k.i, k.j, k.angle);
  }
}

void LevelManager::SpawnRoomInvCornerPillar(TileType groundType, TileType negatingGroundType, TileTag pillarTag,
                                            std::int32_t gridX, std::int32_t gridY, eng::Vec3 tilePosition,
                                            eng::Vec3 tileRotation, bool forceSame) {
  for (const Corner& k : kCorners) {
    if (!levelGrid.inside(gridX + k.i, gridY + k.j)) continue;
    if (innerCorner(around(levelGrid, gridX, gridY, k.i, k.j), groundType, negatingGroundType, forceSame))
      spawnPillar(*this, pillarTag, gridX, gridY, tilePosition, tileRotation, k.i, k.j, k.angle);
  }
}

namespace {

// The six corner rules of an empty cell, in the order the drawing pass
// applies them, and the tag each places.
constexpr TileTag kEmptyCellRuleTags[6] = {TileTag::MainRoom_CPillar, TileTag::StandardRoom_CPillar,
                                           TileTag::Hallway_CPillar,  TileTag::MainRoom_CPillar,
                                           TileTag::StandardRoom_CPillar, TileTag::Hallway_CPillar};
// Bit 4 r: rule r places a pillar at the corner.
constexpr std::uint32_t emptyCellRules(const Around& n) {
  using T = TileType;
  const bool hit[6] = {outerCorner(n, T::MainRoom),
                       outerCorner(n, T::StandardRoom),
                       outerCorner(n, T::Hallway),
                       innerCorner(n, T::MainRoom, T::Empty, false),
                       innerCorner(n, T::StandardRoom, T::MainRoom, false),
                       innerCorner(n, T::Hallway, T::Empty, true)};
  std::uint32_t rules = 0;
  for (unsigned r = 0; r < 6; ++r) rules |= static_cast<std::uint32_t>(hit[r]) << (4 * r);
  return rules;
}

// The rules test a cell for Empty, MainRoom, StandardRoom and Hallway only,
// so a corner's three cells come down to one of 5 x 5 x 5 cases, whose
// answers are worked out once: a look-up instead of the rules' branches on
// the cells, which a level's varied corners mispredict.
constexpr int kKindClasses = 5;
constexpr TileType kClassKind[kKindClasses] = {TileType::Empty, TileType::MainRoom, TileType::StandardRoom,
                                               TileType::Hallway, TileType::Wall};  // the last: any other kind
constexpr int kindClass(TileType t) {
  switch (t) {
    case TileType::Empty: return 0;
    case TileType::MainRoom: return 1;
    case TileType::StandardRoom: return 2;
    case TileType::Hallway: return 3;
    default: return 4;
  }
}
constexpr std::array<std::uint32_t, kKindClasses * kKindClasses * kKindClasses> kEmptyCellRuleTable = [] {
  std::array<std::uint32_t, kKindClasses * kKindClasses * kKindClasses> t{};
  for (int a = 0; a < kKindClasses; ++a)
    for (int b = 0; b < kKindClasses; ++b)
      for (int c = 0; c < kKindClasses; ++c)
        t[static_cast<std::size_t>((a * kKindClasses + b) * kKindClasses + c)] =
            emptyCellRules({kClassKind[a], kClassKind[b], kClassKind[c]});
  return t;
}();

}  // namespace

void dressing::spawnEmptyCellCornerPillars(LevelManager& lm, int x, int y, eng::Vec3 p) {
  // The six calls the drawing pass makes for an empty cell, in their order,
  // with the cells around its corners read once: spawning never changes
  // the level grid.
  // Every rule wants the diagonal cell of a corner to be floor (of the
  // ground, or of some kind for the inner corners): a corner whose diagonal
  // cell is Empty has no rule in the table, one outside the grid is passed
  // over.
  const Grid<TileType>& g = lm.levelGrid;
  // Bit 4 r + d: rule r places a pillar at corner d, so that the bits in
  // order are the spawns in order.
  std::uint32_t hits = 0;
  const bool all = dressing::neighboursInside(g, x, y);
  for (std::size_t d = 0; d < 4; ++d) {
    const int cx = x + kCorners[d].i, cy = y + kCorners[d].j;
    if (!all && !g.inside(cx, cy)) continue;
    const Around n = around(g, x, y, kCorners[d].i, kCorners[d].j);
    hits |= kEmptyCellRuleTable[static_cast<std::size_t>(
                (kindClass(n.a) * kKindClasses + kindClass(n.b)) * kKindClasses + kindClass(n.c))]
            << d;
  }
  for (; hits; hits &= hits - 1) {
    const int bit = std::countr_zero(hits);
    const Corner& k = kCorners[bit & 3];
    spawnPillar(lm, kEmptyCellRuleTags[bit >> 2], x, y, p, {}, k.i, k.j, k.angle);
  }
}

void LevelManager::SpawnInternalCornerPillar(TileTag pillarTag, std::int32_t gridX, std::int32_t gridY,
                                             eng::Vec3 tilePosition, eng::Vec3 tileRotation) {
  const auto& G = levelGrid;
  const auto& Ad = levelAddonGrid;
  if (!is(Ad, gridX, gridY, TileType::Door)) return;
  constexpr TileType HD = TileType::HallwayDoor, WI = TileType::Wall_Internal, H = TileType::Hallway;
  for (const Corner& k : kCorners) {
    if (!G.inside(gridX + k.i, gridY + k.j)) continue;
    const Around g = around(G, gridX, gridY, k.i, k.j);
    const Around ad = around(Ad, gridX, gridY, k.i, k.j);
    if (g.c != H) continue;  // every case wants a hallway cell diagonally
    const bool pass = (ad.b == HD && ad.a == WI) || (ad.a == HD && ad.b == WI) || (ad.b == HD && ad.a == HD) ||
                      (g.b == H && ad.a == HD) || (ad.b == HD && g.a == H);
    if (pass) spawnPillar(*this, pillarTag, gridX, gridY, tilePosition, tileRotation, k.i, k.j, k.angle);
  }
}

void LevelManager::SpawnMiddlePillars(TileType groundTag, TileTag pillarTag, std::int32_t x, std::int32_t y,
                                      eng::Vec3 tilePosition, eng::Vec3 tileRotation) {
  const Cells G(levelGrid, x, y);
  constexpr TileType E = TileType::Empty;
  if (G.is(x + 1, y, groundTag)) {  // east pair
    if (G.is(x + 1, y - 1, E) && G.is(x, y - 1, E))
      spawnPillar(*this, pillarTag, x, y, tilePosition, tileRotation, 1, -1, 360.0f);
    if (G.is(x + 1, y + 1, E) && G.is(x, y + 1, E))
      spawnPillar(*this, pillarTag, x, y, tilePosition, tileRotation, 1, 1, 180.0f);
  }
  if (G.is(x, y + 1, groundTag)) {  // north pair
    if (G.is(x - 1, y + 1, E) && G.is(x - 1, y, E))
      spawnPillar(*this, pillarTag, x, y, tilePosition, tileRotation, -1, 1, 90.0f);
    if (G.is(x + 1, y + 1, E) && G.is(x + 1, y, E))
      spawnPillar(*this, pillarTag, x, y, tilePosition, tileRotation, 1, 1, -90.0f);
  }
}

void LevelManager::SpawnInternalMiddlePillars(TileType groundTag, TileTag pillarTag, std::int32_t x, std::int32_t y,
                                              eng::Vec3 tilePosition, eng::Vec3 tileRotation) {
  const Cells G(levelGrid, x, y);
  const Cells Ad(levelAddonGrid, x, y);
  constexpr TileType H = TileType::Hallway;
  if (!Ad.is(x, y, groundTag)) return;
  if (Ad.is(x + 1, y, groundTag)) {  // east pair
    if (G.is(x + 1, y - 1, H) && G.is(x, y - 1, H))
      spawnPillar(*this, pillarTag, x, y, tilePosition, tileRotation, 1, -1, 360.0f);
    if (G.is(x + 1, y + 1, H) && G.is(x, y + 1, H))
      spawnPillar(*this, pillarTag, x, y, tilePosition, tileRotation, 1, 1, 180.0f);
  }
  if (Ad.is(x, y + 1, groundTag)) {  // north pair
    if (G.is(x - 1, y + 1, H) && G.is(x - 1, y, H))
      spawnPillar(*this, pillarTag, x, y, tilePosition, tileRotation, -1, 1, 90.0f);
    if (G.is(x + 1, y + 1, H) && G.is(x + 1, y, H))
      spawnPillar(*this, pillarTag, x, y, tilePosition, tileRotation, 1, 1, -90.0f);
  }
}

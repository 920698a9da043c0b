// The drawing pass of the level manager: dresses the generated grids with
// the objects of the theme in three sweeps, all within one frame, then
// announces the finished level one frame later.
//
//   sweep 1  floors, centre pieces, entrance and exit, outer walls, doors and
//            internal walls, outer pillars, obstacles
//   sweep 2  pillars beside doors and between internal wall pieces
//   sweep 3  the custom tile tags, root by root in the order of their index
//
// Every sweep runs x outer and y inner; the order of spawns is the order of
// random draws, so a seed reproduces the dressing.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dressing/CellKinds.h"
#include "dressing/CornerPillars.h"
#include "dressing/FloorBits.h"
#include "dressing/GridReach.h"
#include "dressing/LevelTheme.h"
#include "dressing/OuterWalls.h"
#include "dressing/PatternCandidates.h"
#include "dressing/PatternMatcher.h"
#include "dressing/SpawnScratch.h"
#include "dressing/TilePlacement.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "generation/KindBits.h"
#include "generation/LevelManager.h"

namespace {

constexpr eng::Vec3 kNoTurn{0, 0, 0};

void spawnTag(LevelManager& lm, TileTag tag, int x, int y, eng::Vec3 p) {
  lm.SpawnTile(static_cast<std::int32_t>(tag), p, kNoTurn, nullptr, x, y);
}

struct RoomTags {
  TileType ground;
  TileTag floor, wall, door, internalWall, pillar, centre;
};
constexpr RoomTags kMainRoom{TileType::MainRoom,         TileTag::MainRoom_Floor,         TileTag::MainRoom_Wall,
                             TileTag::MainRoom_Door,     TileTag::MainRoom_Wall_Internal, TileTag::MainRoom_Pillar,
                             TileTag::MainRoom_Center};
constexpr RoomTags kStandardRoom{TileType::StandardRoom,         TileTag::StandardRoom_Floor,
                                 TileTag::StandardRoom_Wall,     TileTag::StandardRoom_Door,
                                 TileTag::StandardRoom_Wall_Internal, TileTag::StandardRoom_Pillar,
                                 TileTag::StandardRoom_Center};

// Whether a neighbour of (x, y) inside the grid lies in another room (a
// room grid value of 0 or more other than the cell's own): the only sides
// where SpawnDoorsAndInternalWalls does anything at all.
bool anotherRoomBeside(const Grid<int>& rooms, int x, int y) {
  const int own = rooms(x, y);
  const auto other = [own](int r) { return (r >= 0) & (r != own); };
  if (dressing::neighboursInside(rooms, x, y))
    return other(rooms(x - 1, y)) | other(rooms(x + 1, y)) | other(rooms(x, y - 1)) | other(rooms(x, y + 1));
  const auto at = [&](int nx, int ny) { return rooms.inside(nx, ny) && other(rooms(nx, ny)); };
  return at(x - 1, y) || at(x + 1, y) || at(x, y - 1) || at(x, y + 1);
}

// The outer walls of floor cell i of a block: on the sides the floor bits
// show empty when all four neighbours lie inside the grid (no wall is placed
// towards the outside), else as the level manager finds them.
void outerWalls(LevelManager& lm, const dressing::FloorBits::Block& around, int i, TileTag wall, int x, int y,
                eng::Vec3 p) {
  if (around.floorOnFourSides >> i & 1u) return;
  if (dressing::neighboursInside(lm.levelGrid, x, y))
    dressing::spawnOuterWalls(lm, wall, x, y, p, kNoTurn, around.sidesWithoutFloor(i));
  else
    lm.SpawnExternalWalls(wall, x, y, p, kNoTurn);
}

// A rule is left out where the neighbours give it nothing to do: it would
// spawn nothing, draw nothing and mark nothing there.
void dressRoomCell(LevelManager& lm, const dressing::FloorBits::Block& around, int i, const RoomTags& t, bool centre,
                   int x, int y) {
  const eng::Vec3 p = dressing::tilePosition(lm, x, y);
  spawnTag(lm, t.floor, x, y, p);
  outerWalls(lm, around, i, t.wall, x, y, p);
  if (anotherRoomBeside(lm.roomGrid, x, y)) lm.SpawnDoorsAndInternalWalls(t.door, t.internalWall, x, y, p, kNoTurn);
  if (!(around.floorAllRound >> i & 1u)) lm.SpawnMiddlePillars(t.ground, t.pillar, x, y, p, kNoTurn);
  if (centre) spawnTag(lm, t.centre, x, y, p);
}

// The cells 64 w .. 64 w + 63 of a column, as far as the column goes: bit i
// for the cell 64 w + i.
struct ColumnBlock {
  int first;  // the block's first row
  int n;      // its rows, 1 to 64
  int readable;  // cells of the grid from the block's first on, at most 64
  std::uint64_t rows() const { return n == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1; }
};
ColumnBlock columnBlock(int xs, int ys, int x, int w) {
  const int first = 64 * w;
  const std::size_t at = static_cast<std::size_t>(x) * static_cast<std::size_t>(ys) + static_cast<std::size_t>(first);
  const std::size_t total = static_cast<std::size_t>(xs) * static_cast<std::size_t>(ys);
  return {first, std::min(64, ys - first), static_cast<int>(std::min<std::size_t>(total - at, 64))};
}

// The sweeps stay out of the pass's coroutine, whose frame would hold their
// loop state in memory (link-time optimisation put them inside it).
//
// Only cells with something to do are visited, told 64 at a time from the
// floor bits and the obstacle marks: floor cells, empty cells with a corner
// where a corner pillar rule can place one, obstacle cells. An obstacle mark is only ever taken away while
// the sweep runs (a door or internal wall replaces it), so the marks of a
// block read before its cells hold every cell that is still marked when its
// turn comes; the mark is read again then.
[[gnu::noinline]] void sweepFloorsWallsAndObstacles(LevelManager& lm) {
  constexpr generation::KindSet kObstacle = generation::kinds({TileType::PermanentObstacle});
  const float temporaryShare = lm.percentageTemporaryObstacles / 100.0f;
  dressing::FloorBits floor;
  floor.build(lm.levelGrid);
  // The grids keep their storage and size through the pass: their columns
  // are read through pointers made once per column.
  const int xs = lm.xSize, ys = lm.ySize;
  for (int x = 0; x < xs; ++x) {
    const std::size_t column = static_cast<std::size_t>(x) * static_cast<std::size_t>(ys);
    const TileType* level = lm.levelGrid.data() + column;
    TileType* addon = lm.levelAddonGrid.data() + column;
    for (int w = 0; 64 * w < ys; ++w) {
      const ColumnBlock b = columnBlock(xs, ys, x, w);
      const dressing::FloorBits::Block around = floor.block(x, w);
      const std::uint64_t obstacles = generation::kindBits<kObstacle>(addon + b.first, b.n, b.readable);
      for (std::uint64_t visit = (around.floor | around.cornerRules | obstacles) & b.rows(); visit;
           visit &= visit - 1) {
        const int i = std::countr_zero(visit);
        const int y = b.first + i;
        switch (level[y]) {
          case TileType::Entrance: spawnTag(lm, TileTag::Entrance, x, y, dressing::tilePosition(lm, x, y)); break;
          case TileType::Exit: spawnTag(lm, TileTag::Exit, x, y, dressing::tilePosition(lm, x, y)); break;
          case TileType::MainRoom: dressRoomCell(lm, around, i, kMainRoom, false, x, y); break;
          case TileType::MainRoom_Center: dressRoomCell(lm, around, i, kMainRoom, true, x, y); break;
          case TileType::StandardRoom: dressRoomCell(lm, around, i, kStandardRoom, false, x, y); break;
          case TileType::StandardRoom_Center: dressRoomCell(lm, around, i, kStandardRoom, true, x, y); break;
          case TileType::Hallway: {
            const eng::Vec3 p = dressing::tilePosition(lm, x, y);
            spawnTag(lm, TileTag::Hallway_Floor, x, y, p);
            outerWalls(lm, around, i, TileTag::Hallway_Wall, x, y, p);
            if (!(around.floorAllRound >> i & 1u))
              lm.SpawnMiddlePillars(TileType::Hallway, TileTag::Hallway_Pillar, x, y, p, kNoTurn);
            break;
          }
          case TileType::Empty:
            if (around.cornerRules >> i & 1u)
              dressing::spawnEmptyCellCornerPillars(lm, x, y, dressing::tilePosition(lm, x, y));
            break;
          default: break;
        }
        // Obstacles come after the cell's own spawns; a door or internal wall
        // mark set meanwhile has replaced the obstacle mark. One draw per
        // obstacle cell decides whether it turns temporary.
        if (addon[y] == TileType::PermanentObstacle) {
          const eng::Vec3 p = dressing::tilePosition(lm, x, y);
          if (eng::random().value() <= temporaryShare) {
            addon[y] = TileType::TemporaryObstacle;
            spawnTag(lm, TileTag::Temporary_Obstacles, x, y, p);
          } else {
            spawnTag(lm, TileTag::Permanent_Obstacles, x, y, p);
          }
        }
      }
    }
  }
}

// Both rules want a door or an internal wall in a room cell; the sweep
// writes no grid, so the cells are found 64 at a time before their spawns.
[[gnu::noinline]] void sweepInternalPillars(LevelManager& lm) {
  constexpr generation::KindSet kMarks = generation::kinds({TileType::Door, TileType::Wall_Internal});
  constexpr generation::KindSet kRooms = generation::kinds(
      {TileType::MainRoom, TileType::MainRoom_Center, TileType::StandardRoom, TileType::StandardRoom_Center});
  const int xs = lm.xSize, ys = lm.ySize;
  for (int x = 0; x < xs; ++x) {
    const std::size_t column = static_cast<std::size_t>(x) * static_cast<std::size_t>(ys);
    const TileType* level = lm.levelGrid.data() + column;
    const TileType* addon = lm.levelAddonGrid.data() + column;
    for (int w = 0; 64 * w < ys; ++w) {
      const ColumnBlock b = columnBlock(xs, ys, x, w);
      for (std::uint64_t cells = generation::kindBits<kMarks>(addon + b.first, b.n, b.readable) &
                                 generation::kindBits<kRooms>(level + b.first, b.n, b.readable);
           cells; cells &= cells - 1) {
        const int y = b.first + std::countr_zero(cells);
        const TileType k = level[y];
        const bool main = k == TileType::MainRoom || k == TileType::MainRoom_Center;
        const eng::Vec3 p = dressing::tilePosition(lm, x, y);
        lm.SpawnInternalCornerPillar(main ? TileTag::MainRoom_CPillar_Internal : TileTag::StandardRoom_CPillar_Internal,
                                     x, y, p, kNoTurn);
        lm.SpawnInternalMiddlePillars(TileType::Wall_Internal,
                                      main ? TileTag::MainRoom_Pillar_Internal : TileTag::StandardRoom_Pillar_Internal,
                                      x, y, p, kNoTurn);
      }
    }
  }
}

template <class T>
const T* entry(const std::vector<T>& v, std::int32_t i) {
  return i >= 0 && static_cast<std::size_t>(i) < v.size() ? &v[static_cast<std::size_t>(i)] : nullptr;
}
bool flag(const std::vector<bool>& v, std::int32_t i) {
  return i >= 0 && static_cast<std::size_t>(i) < v.size() && v[static_cast<std::size_t>(i)];
}

[[gnu::noinline]] void sweepCustomTags(LevelManager& lm, const LevelTheme& theme) {
  if (!theme.customTileTagFile || theme.customTileTagFile->customTitleTags.empty()) return;
  const CustomTileTags& tags = *theme.customTileTagFile;

  std::vector<const CTTNode*> roots;
  for (const ThemeNode& n : theme.nodes)
    if (const CTTNode* r = std::get_if<CTTNode>(&n); r && r->isCustomTileTag) roots.push_back(r);
  std::stable_sort(roots.begin(), roots.end(), [](const CTTNode* a, const CTTNode* b) {
    return a->customTileTagIndex < b->customTileTagIndex;
  });

  dressing::SpawnScratch& scratch = dressing::spawnScratch();
  // The patterns are tested against the level and add-on layers by column,
  // made once here: sweeps 1 and 2 are over, and this sweep writes only the
  // custom-type grid, which is read where it decides a pattern cell.
  // The word tests read the columns of the kinds the patterns name.
  std::uint32_t named = 0;
  for (std::size_t t = 0; t < tags.customTitleTagPatterns.size(); ++t) {
    const auto& test = tags.customTitleTagPatterns[t];
    const auto* negating = entry(tags.customTitleTagNegatingPatterns, static_cast<std::int32_t>(t));
    if (test && test->data)
      named |= dressing::kindsNamed(*test->data, negating && *negating && (*negating)->data ? &*(*negating)->data : nullptr);
  }
  dressing::CellKinds kinds;
  kinds.build(lm, named);
  std::vector<std::uint64_t> candidates;
  dressing::PatternMatcher::TurnCandidates turnCandidates;

  for (const CTTNode* root : roots) {
    const std::int32_t t = root->customTileTagIndex;
    // A tag out of range, without a test pattern or in conflict is skipped at
    // every cell; nothing about that changes from cell to cell.
    if (t < 0 || static_cast<std::size_t>(t) >= tags.customTitleTags.size()) continue;
    const auto* pattern = entry(tags.customTitleTagPatterns, t);
    if (!pattern || !*pattern || !(*pattern)->data || flag(tags.inConflict, t)) continue;
    const std::vector<std::int32_t>& test = *(*pattern)->data;
    const std::vector<std::int32_t>* negating = nullptr;
    if (const auto* neg = entry(tags.customTitleTagNegatingPatterns, t); neg && *neg && (*neg)->data)
      negating = &*(*neg)->data;
    const bool spawnRotated = flag(tags.spawnFullRotation, t);
    // The same match as PatternMatch, with the pattern's turns made once.
    dressing::PatternMatcher matcher;
    if (!matcher.prepare(test, negating, flag(tags.checkFullRotation, t))) continue;
    matcher.use(kinds);

    // The grid is cleared before every cell's match; a clear is skipped
    // only when no footprint has been written since the last one, which
    // leaves the grid exactly as a clear would. Only the cells where the
    // pattern can match are visited: a clear due at a cell passed over is
    // made at the next visited cell, or after the last one when cells
    // follow it, which nothing reads in between.
    bool cleared = false;
    std::uint64_t writesAtClear = 0;
    const auto clearIfDue = [&] {
      if (root->clearPrevCustomTileTypes && (!cleared || scratch.footprintWrites != writesAtClear)) {
        lm.ClearCustomTileTypeArray();
        cleared = true;
        writesAtClear = scratch.footprintWrites;
      }
    };
    // The candidates tell the turns that can match at a cell; of those the
    // cells the custom-type layer decides are read when the cell comes.
    matcher.candidates(kinds, turnCandidates, candidates);
    const int words = dressing::candidateWords(kinds.ySize());
    bool lastCellVisited = false;
    for (int x = 0; x < lm.xSize; ++x) {
      for (int w = 0; w < words; ++w) {
        const std::size_t at = static_cast<std::size_t>(x * words + w);
        for (std::uint64_t bits = candidates[at]; bits; bits &= bits - 1) {
          const int b = std::countr_zero(bits);
          const int y = 64 * w + b;
          clearIfDue();
          lastCellVisited = x == lm.xSize - 1 && y == lm.ySize - 1;
          unsigned possible = 0;
          for (unsigned i = 0; i < 4; ++i) possible |= static_cast<unsigned>(turnCandidates[i][at] >> b & 1u) << i;
          const dressing::PatternMatcher::Turns turns = matcher.matchPossible(kinds, x, y, possible, spawnRotated);
          if (turns.empty()) continue;
          const eng::Vec3 p = dressing::tilePosition(lm, x, y);
          for (int a : turns) {
            const float angle = static_cast<float>(a);
            const eng::Vec3 turn = lm.is2D ? eng::Vec3{0, 0, angle} : eng::Vec3{0, angle, 0};
            lm.SpawnTile(root->index, p, turn, nullptr, x, y);
          }
        }
      }
    }
    if (lm.xSize > 0 && lm.ySize > 0 && !lastCellVisited) clearIfDue();
  }
}

}  // namespace

eng::Task LevelManager::DrawLevel() {
  // Held for the whole pass, whatever happens to the field meanwhile.
  const std::shared_ptr<const LevelTheme> theme = levelTheme;
  if (!theme) {
    eng::logLine("Level manager has no theme: the level is not dressed");
    co_return;
  }
  // Grids of another size than the level's would be read outside their cells.
  const bool sized = levelGrid.xSize() == xSize && levelGrid.ySize() == ySize && levelAddonGrid.xSize() == xSize &&
                     levelAddonGrid.ySize() == ySize && levelCustomTypeGrid.xSize() == xSize &&
                     levelCustomTypeGrid.ySize() == ySize && roomGrid.xSize() == xSize && roomGrid.ySize() == ySize;
  if (!sized || xSize < 0 || ySize < 0) {
    eng::logLine("Level grids do not match the level size " + std::to_string(xSize) + " x " + std::to_string(ySize) +
                 ": the level is not dressed");
    co_return;
  }
  // An error raised while spawning ends the task here: the level stays half
  // dressed and the completion event does not fire.
  {
    // The theme's pick groups and templates, looked up once for the pass.
    dressing::UseThemeIndex index(dressing::spawnScratch(), *theme);
    sweepFloorsWallsAndObstacles(*this);
    sweepInternalPillars(*this);
    sweepCustomTags(*this, *theme);
  }
  co_await eng::nextFrame();
  onLevelGenerationComplete.invoke();
}

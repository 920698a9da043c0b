#include "dressing/LevelWalk.h"

#include <cmath>

#include "dressing/SpawnReport.h"
#include "dressing/TilePlacement.h"
#include "generation/LevelManager.h"

namespace dressing {

namespace {

constexpr int kSteps[4][2] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};

bool isFloor(TileType t) {
  switch (t) {
    case TileType::MainRoom:
    case TileType::MainRoom_Center:
    case TileType::StandardRoom:
    case TileType::StandardRoom_Center:
    case TileType::Hallway:
    case TileType::Entrance:
    case TileType::Exit: return true;
    default: return false;
  }
}

bool isObstacle(TileType t) { return t == TileType::PermanentObstacle || t == TileType::TemporaryObstacle; }

bool isWall(TileTag t) {
  switch (t) {
    case TileTag::MainRoom_Wall:
    case TileTag::StandardRoom_Wall:
    case TileTag::Hallway_Wall:
    case TileTag::MainRoom_Wall_Internal:
    case TileTag::StandardRoom_Wall_Internal: return true;
    default: return false;
  }
}

bool isObstacle(TileTag t) { return t == TileTag::Permanent_Obstacles || t == TileTag::Temporary_Obstacles; }

Coord findKind(const LevelManager& lm, TileType kind) {
  for (int x = 0; x < lm.levelGrid.xSize(); ++x)
    for (int y = 0; y < lm.levelGrid.ySize(); ++y)
      if (lm.levelGrid(x, y) == kind) return {x, y};
  return {-1, -1};
}

// Floor cells of the level grid, all sides open.
WalkGrid floorOf(const LevelManager& lm) {
  WalkGrid g(lm.levelGrid.xSize(), lm.levelGrid.ySize());
  for (int x = 0; x < g.xSize(); ++x)
    for (int y = 0; y < g.ySize(); ++y) g.setFloor({x, y}, isFloor(lm.levelGrid(x, y)));
  return g;
}

}  // namespace

int WalkGrid::sideBit(int dx, int dy) {
  for (int i = 0; i < 4; ++i)
    if (kSteps[i][0] == dx && kSteps[i][1] == dy) return 1 << i;
  return 0;
}

void WalkGrid::setFloor(Coord c, bool floor) {
  if (!inside(c)) return;
  std::uint8_t& v = cells_(c.x, c.y);
  v = static_cast<std::uint8_t>(floor ? (v | kFloor) : (v & ~kFloor));
}

void WalkGrid::closeSide(Coord c, int dx, int dy) {
  const Coord n{c.x + dx, c.y + dy};
  if (inside(c)) cells_(c.x, c.y) = static_cast<std::uint8_t>(cells_(c.x, c.y) | sideBit(dx, dy));
  if (inside(n)) cells_(n.x, n.y) = static_cast<std::uint8_t>(cells_(n.x, n.y) | sideBit(-dx, -dy));
}

bool WalkGrid::canStep(Coord c, int dx, int dy) const {
  const Coord n{c.x + dx, c.y + dy};
  return floor(c) && floor(n) && !(cells_(c.x, c.y) & sideBit(dx, dy));
}

Walk walkFrom(const WalkGrid& grid, Coord start) {
  Walk w;
  w.reached = Grid<bool>(grid.xSize(), grid.ySize(), false);
  for (int x = 0; x < grid.xSize(); ++x)
    for (int y = 0; y < grid.ySize(); ++y) w.floorCells += grid.floor({x, y}) ? 1 : 0;
  if (!grid.floor(start)) return w;
  std::vector<Coord> queue{start};
  w.reached(start.x, start.y) = true;
  for (std::size_t head = 0; head < queue.size(); ++head) {
    const Coord t = queue[head];
    for (const auto& s : kSteps) {
      const Coord n{t.x + s[0], t.y + s[1]};
      if (!grid.canStep(t, s[0], s[1]) || w.reached(n.x, n.y)) continue;
      w.reached(n.x, n.y) = true;
      queue.push_back(n);
    }
  }
  w.reachedCells = static_cast<int>(queue.size());
  return w;
}

std::vector<Coord> unreachedCells(const WalkGrid& grid, const Walk& walk) {
  std::vector<Coord> out;
  for (int x = 0; x < grid.xSize(); ++x)
    for (int y = 0; y < grid.ySize(); ++y)
      if (grid.floor({x, y}) && !walk.reaches({x, y})) out.push_back({x, y});
  return out;
}

Coord entranceCell(const LevelManager& lm) { return findKind(lm, TileType::Entrance); }
Coord exitCell(const LevelManager& lm) { return findKind(lm, TileType::Exit); }

WalkGrid bareWalkGrid(const LevelManager& lm) {
  WalkGrid g = floorOf(lm);
  const bool marks = lm.levelAddonGrid.xSize() == g.xSize() && lm.levelAddonGrid.ySize() == g.ySize();
  for (int x = 0; marks && x < g.xSize(); ++x)
    for (int y = 0; y < g.ySize(); ++y)
      if (isObstacle(lm.levelAddonGrid(x, y))) g.setFloor({x, y}, false);
  return g;
}

WalkGrid dressedWalkGrid(const LevelManager& lm, const std::vector<SpawnedObject>& objects) {
  // An obstacle cell stays one even where the theme spawned nothing for it.
  WalkGrid g = bareWalkGrid(lm);
  for (const SpawnedObject& o : objects) {
    if (!o.tag) continue;
    if (isObstacle(*o.tag)) {
      g.setFloor(o.cell, false);
      continue;
    }
    // A wall piece stands on one side of the cell it was spawned for: the
    // room cell for internal walls, the closed-off empty cell for outer ones.
    if (!isWall(*o.tag)) continue;
    if (const std::optional<CellSide> side = sideOf(lm, o)) g.closeSide(side->cell, side->dx, side->dy);
  }
  return g;
}

std::optional<CellSide> sideOf(const LevelManager& lm, const SpawnedObject& piece) {
  const eng::Vec3 d = piece.position - tilePosition(lm, piece.cell.x, piece.cell.y);
  const float du = d.x / lm.tileSizeX;
  const float dv = (lm.is2D ? -d.y : d.z) / lm.tileSizeY;
  if (std::abs(du) == std::abs(dv)) return std::nullopt;
  if (std::abs(du) > std::abs(dv)) return CellSide{piece.cell, du > 0 ? 1 : -1, 0};
  return CellSide{piece.cell, 0, dv > 0 ? 1 : -1};
}

}  // namespace dressing

#include "dressing/LevelWalk.h"

#include <cmath>

#include "dressing/SpawnReport.h"
#include "dressing/TilePlacement.h"
#include "generation/LevelManager.h"

namespace dressing {

namespace {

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

}  // namespace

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

Walk walkFrom(const WalkGrid& grid, Coord start) {
  Walk w;
  const int xs = grid.xSize(), ys = grid.ySize();
  w.reached = Grid<bool>(xs, ys, false);
  // Over the cells as stored (x outer, y inner): a step along y is one cell
  // on, a step along x ys cells on.
  const std::uint8_t* cell = grid.cells_.data();
  const std::size_t total = static_cast<std::size_t>(xs) * static_cast<std::size_t>(ys);
  for (std::size_t i = 0; i < total; ++i) w.floorCells += (cell[i] & WalkGrid::kFloor) ? 1 : 0;
  if (!grid.floor(start)) return w;
  unsigned char* reached = w.reached.data();
  std::vector<Coord> queue;
  queue.reserve(static_cast<std::size_t>(w.floorCells));
  queue.push_back(start);
  reached[start.x * ys + start.y] = true;
  for (std::size_t head = 0; head < queue.size(); ++head) {
    const int x = queue[head].x, y = queue[head].y;
    const int at = x * ys + y;
    const std::uint8_t closed = cell[at];
    auto step = [&](bool inside, int n, int sideBit, int nx, int ny) {
      if (!inside || reached[n] || !(cell[n] & WalkGrid::kFloor) || (closed & sideBit)) return;
      reached[n] = true;
      queue.push_back({nx, ny});
    };
    // The steps -x, -y, +y, +x, each with its side bit.
    step(x > 0, at - ys, 1, x - 1, y);
    step(y > 0, at - 1, 2, x, y - 1);
    step(y < ys - 1, at + 1, 4, x, y + 1);
    step(x < xs - 1, at + ys, 8, x + 1, y);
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
  // Floor cells of the level grid, all sides open, less the obstacle cells.
  WalkGrid g(lm.levelGrid.xSize(), lm.levelGrid.ySize());
  const bool marks = lm.levelAddonGrid.xSize() == g.xSize() && lm.levelAddonGrid.ySize() == g.ySize();
  const std::size_t total = lm.levelGrid.cells().size();
  const TileType* kind = lm.levelGrid.data();
  const TileType* addon = lm.levelAddonGrid.data();
  std::uint8_t* cell = g.cells_.data();
  for (std::size_t i = 0; i < total; ++i)
    if (isFloor(kind[i]) && !(marks && isObstacle(addon[i]))) cell[i] = WalkGrid::kFloor;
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

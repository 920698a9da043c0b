#pragma once
// Walking a generated level on foot, one cell at a time: which floor cells
// can be reached from a start cell by steps across cell sides.
//
// A WalkGrid says which cells can be stood on and which cell sides cannot
// be crossed. Two ways to fill one:
//
//   bareWalkGrid     the layout alone: every floor cell that holds no
//                    obstacle, every side open (there are no walls yet);
//   dressedWalkGrid  a dressed level as the player meets it: the cells
//                    marked as obstacles or under spawned obstacles are
//                    blocked, and every side on which a wall piece (outer or
//                    internal) stands is closed, doors being open. Pieces are
//                    found by the objects the drawing pass spawned, not by the
//                    rules that placed them.
//
//   const dressing::WalkGrid g = dressing::dressedWalkGrid(lm, report.list);
//   const dressing::Walk w = dressing::walkFrom(g, dressing::entranceCell(lm));
//   if (w.unreachedCells() > 0) ...
#include <cstdint>
#include <optional>
#include <vector>

#include "generation/Coord.h"
#include "generation/Grid.h"

class LevelManager;

namespace dressing {

struct SpawnedObject;
struct Walk;

class WalkGrid {
 public:
  WalkGrid() = default;
  WalkGrid(int xSize, int ySize) : cells_(xSize, ySize, 0) {}

  int xSize() const { return cells_.xSize(); }
  int ySize() const { return cells_.ySize(); }
  bool inside(Coord c) const { return cells_.inside(c.x, c.y); }

  void setFloor(Coord c, bool floor);
  bool floor(Coord c) const { return inside(c) && (cells_(c.x, c.y) & kFloor); }
  // Closes the side between c and its neighbour c + (dx, dy), seen from both
  // cells; dx, dy is one of the four axis steps. A side towards a cell outside
  // the grid needs no closing: nothing can be stood on there.
  void closeSide(Coord c, int dx, int dy);
  // Whether a step from c to its neighbour c + (dx, dy) is possible.
  bool canStep(Coord c, int dx, int dy) const {
    const Coord n{c.x + dx, c.y + dy};
    return floor(c) && floor(n) && !(cells_(c.x, c.y) & sideBit(dx, dy));
  }

 private:
  friend Walk walkFrom(const WalkGrid& grid, Coord start);
  friend WalkGrid bareWalkGrid(const LevelManager& lm);
  static constexpr std::uint8_t kFloor = 1 << 4;
  // The bit of the side towards (dx, dy): bit i for the i-th of the steps
  // -x, -y, +y, +x; 0 for anything else.
  static int sideBit(int dx, int dy) {
    if (dx < -1 || dx > 1 || dy < -1 || dy > 1) return 0;
    constexpr std::uint8_t kBits[9] = {0, 1, 0, 2, 0, 4, 0, 8, 0};  // by (dx + 1) * 3 + dy + 1
    return kBits[(dx + 1) * 3 + dy + 1];
  }
  Grid<std::uint8_t> cells_;  // bits 0..3 closed sides, bit 4 floor
};

struct Walk {
  Grid<bool> reached;   // cells reached from the start
  int floorCells = 0;   // cells that can be stood on
  int reachedCells = 0; // of those, the ones reached
  int unreachedCells() const { return floorCells - reachedCells; }
  bool reaches(Coord c) const { return reached.inside(c.x, c.y) && reached(c.x, c.y); }
};

// Every cell reachable from start; nothing when start cannot be stood on.
Walk walkFrom(const WalkGrid& grid, Coord start);
// The cells that can be stood on but were not reached, x outer and y inner.
std::vector<Coord> unreachedCells(const WalkGrid& grid, const Walk& walk);

// The cell marked Entrance (or Exit) in the level grid, or (-1, -1).
Coord entranceCell(const LevelManager& lm);
Coord exitCell(const LevelManager& lm);

// One side of one cell: the side between cell and cell + (dx, dy).
struct CellSide {
  Coord cell;
  int dx = 0, dy = 0;
};
// The side of its cell that a spawned piece stands on: the one it lies
// towards from the cell's centre, measured in cells. None for a piece that
// lies as far along x as along y (at the centre, say).
std::optional<CellSide> sideOf(const LevelManager& lm, const SpawnedObject& piece);

WalkGrid bareWalkGrid(const LevelManager& lm);
// The floor cells of the bare layout that cannot be reached on foot from its
// entrance: walkFrom(bareWalkGrid(lm), entranceCell(lm)).unreachedCells(),
// counted over bit columns (the cells of a column in a machine word or a
// few), so that `dungeon stats` walks every level it makes at little cost.
int unreachedBareFloor(const LevelManager& lm);
// objects: what the drawing pass of this level spawned (SpawnReport::list).
WalkGrid dressedWalkGrid(const LevelManager& lm, const std::vector<SpawnedObject>& objects);

}  // namespace dressing

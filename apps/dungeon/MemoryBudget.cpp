#include "apps/dungeon/MemoryBudget.h"

#include "apps/dungeon/LevelOutput.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace dungeon {
namespace {

constexpr double kGiB = 1024.0 * 1024.0 * 1024.0;
constexpr double kPi = 3.14159265358979;

// At most: the four grids (16 bytes a cell) and the distance map with its
// visited flags (5); `stats` also holds the previous level's grids while the
// next ones are made. Grid pages that are never written take no memory, so a
// large, sparse level holds less (13 bytes a cell at 5000 default rooms).
constexpr double kBytesPerCell = 21;
constexpr double kBytesPerCellStats = 42;
// A template copy with its components and its record (about 630 bytes on the
// greybox themes), and its line in the object list.
constexpr double kBytesPerObject = 650;
// A root-only copy (a level that is only listed): the scene object, its
// record and its lines in the engine's and the parent's object lists, with
// the lists' spare room (about 360 bytes at 5000 default rooms).
constexpr double kBytesPerRootOnlyObject = 420;
constexpr double kBytesPerListedObject = 220;
// Floors, walls and pillars per room cell; per hallway cell, with walls on
// both sides and the hallway doors.
constexpr double kObjectsPerRoomCell = 1.3;
constexpr double kObjectsPerHallwayCell = 5;
// The navigation mesh, measured over the walk of levels up to the largest a
// mesh holds: the triangles of an object's colliders gathered for it with
// the mesh's polygons over its floor (about 200 bytes an object), the tile
// table across the grid, and the build threads' working sets (about 4.5 MB).
constexpr double kNavBytesPerObject = 300;
constexpr double kNavBytesPerCell = 4;
constexpr double kNavFixedBytes = 6e6;
// The program, its templates and output buffers.
constexpr double kFixedBytes = 16e6;
// A PNG's pixels and the encoder's copy of them.
constexpr double kBytesPerPixel = 6;

std::string gib(double bytes) {
  char buf[32];
  std::snprintf(buf, sizeof buf, bytes < 0.1 * kGiB ? "%.2f" : "%.1f", bytes / kGiB);
  return buf;
}

}  // namespace

MemoryEstimate estimateMemory(const GenerationSettings& s, const MemoryOptions& o) {
  MemoryEstimate e;
  const double rooms = std::max(1, s.numberOfRooms);
  const double meanSide = (static_cast<double>(s.minRoomSize) + s.maxRoomSize) / 2;
  const double roomArea = rooms * meanSide * meanSide;
  // Rooms that overlap a lot spread out a little further than their area.
  const double radius = std::max(rooms, 1.2 * std::sqrt(roomArea / kPi));
  e.gridSide = 2 * radius + s.maxRoomSize;
  e.cells = e.gridSide * e.gridSide;
  double bytes = e.cells * (o.output == OutputKind::Stats ? kBytesPerCellStats : kBytesPerCell);
  if (o.dressed) {
    // Hallways join neighbours across the circle: about one radius for
    // every square root of the rooms, the spanning tree's length.
    const double hallwayCells = 1.6 * std::sqrt(rooms) * radius;
    e.objects = kObjectsPerRoomCell * roomArea + kObjectsPerHallwayCell * hallwayCells;
    bytes += e.objects * ((o.rootOnlyCopies ? kBytesPerRootOnlyObject : kBytesPerObject) +
                          (o.listObjects ? kBytesPerListedObject : 0));
    if (o.navMesh) bytes += kNavFixedBytes + e.objects * kNavBytesPerObject + e.cells * kNavBytesPerCell;
  }
  if (o.output == OutputKind::Png) bytes += e.cells * o.cellPixels * o.cellPixels * kBytesPerPixel;
  e.bytes = kFixedBytes + bytes * std::max(1, o.parallelRuns);
  return e;
}

std::string checkMemoryBudget(const MemoryEstimate& e, double budgetGiB) {
  if (e.bytes <= budgetGiB * kGiB) return {};
  char side[32];
  std::snprintf(side, sizeof side, "%.0f", e.gridSide);
  return "these settings need about " + gib(e.bytes) + " GiB (a grid of about " + side + " x " + side +
         " cells), more than the memory budget of " + gib(budgetGiB * kGiB) +
         " GiB; use fewer or smaller rooms, or raise the budget with --memory-budget GIB";
}

std::string checkPictureEstimate(const MemoryEstimate& e, int cellPixels) {
  // The smallest level these settings are likely to give.
  const double side = 0.8 * e.gridSide;
  const double pixels = side * side * cellPixels * cellPixels;
  if (pixels <= static_cast<double>(kMaxPngPixels)) return {};
  // The size to suggest is the one that fits the estimate's larger side.
  const int fits = largestCellPixels(static_cast<int>(e.gridSide), static_cast<int>(e.gridSide));
  char size[64];
  std::snprintf(size, sizeof size, "%.0f x %.0f", side * cellPixels, side * cellPixels);
  return std::string("the picture would be at least ") + size + " pixels, more than " +
         std::to_string(kMaxPngPixels) + "; " +
         (fits > 0 ? "use --cell-pixels " + std::to_string(fits) + " or less"
                   : "a level of these settings is too large for a picture; use fewer or smaller rooms");
}

}  // namespace dungeon

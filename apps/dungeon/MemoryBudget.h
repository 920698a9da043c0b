#pragma once
// How much memory a generation will take, estimated from the settings alone
// before anything is built, so that settings a machine cannot hold are
// refused at once with the figure instead of running out of memory (or
// running for hours) part of the way through.
//
// The grid: rooms are scattered inside a circle whose radius is the number
// of rooms, then pushed apart until none overlap, so the level spans that
// circle or, when the rooms' total area does not fit in it, a circle about
// that area, plus one room at the edge. Each grid cell costs the four level
// grids (32-bit cells) and the builder's distance map; a dressed level adds
// the objects of its floors, walls and hallways. The figures per cell and
// per object were measured on the greybox themes; the estimate errs on the
// high side. A level walked over its navigation mesh adds the triangles of
// every collider, gathered for the mesh, and the mesh's tiles.
#include <cstdint>
#include <string>

#include "apps/dungeon/LevelRun.h"

namespace dungeon {

enum class OutputKind { Ascii, Json, Png, Stats };

struct MemoryOptions {
  OutputKind output = OutputKind::Ascii;
  bool dressed = false;
  bool listObjects = false;  // JSON with every object listed
  bool rootOnlyCopies = false;  // dressed: the level is only listed (LevelRun::setListingOnly)
  int cellPixels = 8;        // PNG
  int parallelRuns = 1;      // levels generated at the same time
  bool navMesh = false;      // dressed: the level's navigation mesh is built
};

struct MemoryEstimate {
  double gridSide = 0;  // cells along each side
  double cells = 0;
  double objects = 0;   // dressed: template copies
  double bytes = 0;
};

MemoryEstimate estimateMemory(const GenerationSettings& settings, const MemoryOptions& options);

// The default budget fits a laptop of 8 GiB with room for the rest.
inline constexpr double kDefaultMemoryBudgetGiB = 4;

// An empty string when the estimate fits `budgetGiB`; else the refusal,
// with the figures and what to change.
std::string checkMemoryBudget(const MemoryEstimate& estimate, double budgetGiB);

// An empty string unless the level's picture would surely exceed the PNG
// limit (kMaxPngPixels) at `cellPixels`: the estimate runs high, so only
// pictures well past the limit are refused before the level exists; the
// exact check follows once it does.
std::string checkPictureEstimate(const MemoryEstimate& estimate, int cellPixels);

}  // namespace dungeon

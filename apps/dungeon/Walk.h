#pragma once
// The walk check: every seed of a range is generated, dressed with a theme
// and given its navigation mesh, as the run scene does; a level is walkable
// when a path over the mesh joins its entrance to its exit and every room to
// its entrance (its centre, or the room's free cell nearest the centre when
// an obstacle stands on it).
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

#include "apps/dungeon/LevelRun.h"
#include "apps/dungeon/MemoryBudget.h"

namespace dungeon {

struct WalkOptions {
  std::int64_t first = 0;
  std::int64_t last = 0;
  int maxAttempts = 1000;
  bool progress = false;  // a progress bar on standard error
  std::shared_ptr<const LevelTheme> theme;
};

// One level's result.
struct LevelWalk {
  bool generated = false;   // a dressed level came out
  bool tooLarge = false;    // more tiles than one navigation mesh holds
  bool meshBuilt = false;
  bool entranceToExit = false;
  int rooms = 0;            // room centres (entrance and exit rooms included)
  int roomsReached = 0;     // of those, joined to the entrance
  std::string fault;        // the first thing found wrong
  bool walkable() const { return generated && meshBuilt && entranceToExit && roomsReached == rooms; }
};

// An empty string unless a level of these settings would surely be too
// large for a navigation mesh (the estimate runs high, so only levels well
// past the limit are refused before they exist); else the refusal.
std::string checkWalkMeshEstimate(const GenerationSettings& settings, const MemoryEstimate& estimate);

// Builds the mesh of the level `run` holds and walks it.
LevelWalk walkLevel(LevelRun& run);

// Walks every seed of the range, prints a table and a summary line; returns
// the number of seeds whose level is not walkable (or did not come out).
int runWalk(std::ostream& out, const GenerationSettings& settings, const WalkOptions& options);

}  // namespace dungeon

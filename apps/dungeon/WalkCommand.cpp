#include "apps/dungeon/WalkCommand.h"

#include <unistd.h>

#include <cstdio>
#include <iostream>

#include "apps/dungeon/Walk.h"
#include "content/GameTheme.h"

namespace dungeon {

int runWalkCommand(Arguments& a, int /*argc*/, char** /*argv*/) {
  WalkOptions wo;
  if (!parseSeedRange(a.walkSeeds, wo.first, wo.last)) return kBadInput;
  wo.maxAttempts = a.maxAttempts;
  if (!loadTheme(a.walkTheme, wo.theme)) return kBadInput;
  // The game lays a level out in 2D exactly when its theme is made of flat
  // pieces; a 3D theme laid out in the x-y plane has no floor to walk on.
  const bool flat = content::themeIsFlat(*wo.theme);
  if (a.settings.is2D && !flat) {
    std::fprintf(stderr,
                 "dungeon: bad setting: --2d needs a theme of flat pieces, such as --theme greybox_2d; the theme "
                 "%s is built in 3D\n",
                 a.walkTheme.c_str());
    return kBadInput;
  }
  a.settings.is2D = flat;
  MemoryOptions memory;
  memory.dressed = true;
  memory.navMesh = true;
  if (std::string err = checkWalkMeshEstimate(a.settings, estimateMemory(a.settings, memory)); !err.empty()) {
    std::fprintf(stderr, "dungeon: %s\n", err.c_str());
    return kBadInput;
  }
  if (!fitsMemory(a.settings, memory, a.memoryBudget)) return kBadInput;
  wo.progress = a.progress || (isatty(STDERR_FILENO) && wo.last - wo.first >= 20);
  return runWalk(std::cout, a.settings, wo) > 0 ? 1 : 0;
}

}  // namespace dungeon

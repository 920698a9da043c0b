// The level generator on the command line: one seed and the settings in, a
// level out (ASCII, JSON, PNG), dressed with a theme or not; statistics over
// many seeds; and a check of theme files. `walk` is run by the walk program
// beside it (dungeon_walk_main.cpp), so that a listing run loads no physics
// or navigation library.
#include "apps/cli/StandardOutput.h"
#include "apps/dungeon/CommandLine.h"
#include "apps/dungeon/WalkCommand.h"

// Whatever went to standard output (a table, a level, the help) must have
// arrived: a full disk or a closed pipe is a failure, not a success.
int main(int argc, char** argv) {
  return cli::finishStandardOutput(dungeon::runCommandLine(argc, argv, dungeon::handWalkOver), "dungeon");
}

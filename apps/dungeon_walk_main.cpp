// The walk program: the dungeon tool's whole command line, with `walk` run
// here over the real navigation mesh. The dungeon tool hands `walk` command
// lines over to it unchanged, so both give the same help, messages, output
// and exit codes.
#include "apps/cli/StandardOutput.h"
#include "apps/dungeon/CommandLine.h"
#include "apps/dungeon/WalkCommand.h"

int main(int argc, char** argv) {
  return cli::finishStandardOutput(dungeon::runCommandLine(argc, argv, dungeon::runWalkCommand), "dungeon");
}

#pragma once
// The two things `dungeon walk` can do once its command line has been read:
// run the walk check here (the walk program, which links the navigation
// mesh), or hand the command line over to the walk program (the dungeon
// tool, so that its listing runs load no physics or navigation library).
#include "apps/dungeon/CommandLine.h"

namespace dungeon {

// The name of the walk program, which lies in the dungeon tool's own folder.
inline constexpr const char* kWalkProgram = "dungeon-walk";

// Checks the walk's own settings and walks every seed of the range.
int runWalkCommand(Arguments& arguments, int argc, char** argv);

// Runs the walk program beside this one with the same command line, in
// this process's place, so that its output and exit code are this run's.
// Gives 1 (with a message) only when it cannot be started.
int handWalkOver(Arguments& arguments, int argc, char** argv);

}  // namespace dungeon

#pragma once
// The dungeon tool's command line: its four subcommands, their options and
// checks, and the listing subcommands (generate, stats, check-theme) run.
// The walk check needs the navigation mesh and so its libraries, which a
// listing run should not load: the program that runs the command line
// passes in what `walk` does (dungeon hands the command line over to the
// walk program beside it, which runs the check itself).
#include <cstdint>
#include <memory>
#include <string>

#include "apps/dungeon/LevelRun.h"
#include "apps/dungeon/MemoryBudget.h"

namespace dungeon {

// The exit code of bad input: the command-line parser's (cli::kBadArguments,
// checked where both are seen). Named here without the parser's header, whose
// static objects every file that includes it would build at start.
inline constexpr int kBadInput = 2;

// Everything the command line can set, with its defaults.
struct Arguments {
  GenerationSettings settings;
  int maxAttempts = 1000;
  double memoryBudget = kDefaultMemoryBudgetGiB;
  bool progress = false;
  // generate
  std::string seedText = "0";
  std::string format = "ascii";
  int cellPixels = 8;
  std::string outPath;
  std::string themeArg;
  bool listObjects = false;
  // stats
  std::string seedsText;
  int jobs = 1;
  // walk
  std::string walkSeeds, walkTheme = "greybox_3d";
  // check-theme
  std::string checkArg;
};

// What `walk` does once its command line has been read and the settings
// checked: given the arguments and the whole command line; gives the exit code.
using WalkCommand = int (*)(Arguments& arguments, int argc, char** argv);

// Runs the command line; gives the exit code (standard output not yet checked).
int runCommandLine(int argc, char** argv, WalkCommand walk);

// Parses "A..B" into a seed range; false (with a message) when it is not one.
bool parseSeedRange(const std::string& text, std::int64_t& first, std::int64_t& last);

// Loads the named theme, if any; false (with the faults on standard error)
// when it is refused.
bool loadTheme(const std::string& name, std::shared_ptr<const LevelTheme>& theme);

// Settings whose estimated memory exceeds the budget, or whose picture could
// not be made, are refused before any work (false, with a message).
bool fitsMemory(const GenerationSettings& settings, const MemoryOptions& options, double budgetGiB);

}  // namespace dungeon

/*
 * Turns a command line into one run of the level generator. The options are bound to a single
 * Arguments object, which cli::parse fills; runCommandLine then checks the values, cheap tests
 * before costly ones, and branches to the chosen subcommand. check-theme leaves before the
 * settings are validated, stats and walk branch off after that, and generate is what remains. Bad
 * input ends with kBadInput and a message on standard error, so that standard output carries
 * results only.
 */
#include "apps/dungeon/CommandLine.h"

#include <CLI/CLI.hpp>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "apps/cli/DecimalOptions.h"
#include "apps/cli/Parse.h"
#include "apps/dungeon/LevelOutput.h"
#include "apps/dungeon/Output.h"
#include "apps/dungeon/Stats.h"
#include "apps/dungeon/ThemeCheck.h"
#include "content/GameTheme.h"
#include "dressing/SpawnReport.h"

namespace dungeon {

// The header repeats the number instead of including the parser; changing one of the two alone
// stops the build here.
static_assert(kBadInput == cli::kBadArguments);

namespace {

// Parses a whole signed 32-bit decimal number; false otherwise.
bool parseSeed(const std::string& text, std::int64_t& out) {
  // Parsing into 64 bits lets a number such as 2147483648 be read and then refused by the range
  // test. The test p == e refuses trailing text such as "12x". `out` may have been written even
  // when the result is false.
  const char* b = text.data();
  const char* e = b + text.size();
  auto [p, ec] = std::from_chars(b, e, out);
  return ec == std::errc() && p == e && out >= -2147483648LL && out <= 2147483647LL;
}

}  // namespace

bool parseSeedRange(const std::string& text, std::int64_t& first, std::int64_t& last) {
  // The split is at the first "..": "-5..5" gives "-5" and "5", and "7..7" is a range of one seed.
  // In "1...5" the second part is ".5", which parseSeed refuses. On failure `first` and `last` may
  // already have changed, so callers must not use them.
  const auto dots = text.find("..");
  if (dots == std::string::npos || !parseSeed(text.substr(0, dots), first) || !parseSeed(text.substr(dots + 2), last) ||
      first > last) {
    std::fprintf(stderr, "dungeon: bad setting: --seeds must be A..B with 32-bit signed A <= B, not '%s'\n",
                 text.c_str());
    return false;
  }
  return true;
}

bool loadTheme(const std::string& name, std::shared_ptr<const LevelTheme>& theme) {
  // No name means no theme: `theme` stays as the caller passed it, and this counts as success.
  if (name.empty()) return true;
  ThemeLoadResult loaded = content::loadGameTheme(name);
  // `theme` is set only once the load has succeeded, so a refusal leaves the caller's pointer
  // alone.
  if (!loaded.ok()) {
    std::fprintf(stderr, "dungeon: the theme %s is refused:\n", name.c_str());
    for (const ThemeFault& fault : loaded.faults) std::fprintf(stderr, "%s\n", fault.message().c_str());
    return false;
  }
  theme = std::make_shared<const LevelTheme>(std::move(*loaded.theme));
  return true;
}

namespace {

void addSettings(CLI::App& cmd, GenerationSettings& s) {
  // These look at the notation, and for whole numbers at the 32-bit limits. Whether a value makes
  // sense as a setting is left to settings.validate(), which runCommandLine calls after the parse.
  // capture_default_str() puts the value held now into the help text, so `s` must have its
  // defaults before this runs.
  const CLI::Validator whole = cli::decimalInteger(), number = cli::decimalNumber();
  cmd.add_option("--rooms", s.numberOfRooms, "Rooms scattered per attempt (numberOfRooms)")
      ->transform(whole)
      ->capture_default_str();
  cmd.add_option("--min-room", s.minRoomSize, "Smallest room side in cells (minRoomSize)")
      ->transform(whole)
      ->capture_default_str();
  cmd.add_option("--max-room", s.maxRoomSize, "Largest room side in cells (maxRoomSize)")
      ->transform(whole)
      ->capture_default_str();
  cmd.add_option("--main-percent", s.percentageMainRooms, "Share of rooms wanted as main rooms (percentageMainRooms)")
      ->transform(number)
      ->capture_default_str();
  cmd.add_option("--obstacle-percent", s.percentageObstacles,
                 "Share of a room's interior tried for obstacles (percentageObstacles)")
      ->transform(number)
      ->capture_default_str();
  cmd.add_option("--temporary-percent", s.percentageTemporaryObstacles,
                 "Chance that the drawing pass makes an obstacle temporary (percentageTemporaryObstacles)")
      ->transform(number)
      ->capture_default_str();
  cmd.add_option("--cyclic-percent", s.percentageCyclical,
                 "Share of non-tree graph edges added back as loops (percentageCyclical)")
      ->transform(number)
      ->capture_default_str();
  cmd.add_flag("--protect-edges", s.protectOuterEdgeOfRooms,
               "Keep the outer ring of every room free of obstacles (protectOuterEdgeOfRooms)");
  cmd.add_flag("--2d", s.is2D, "Lay the dressed level out in the x-y plane (is2D)");
}

void addMemoryBudget(CLI::App& cmd, double& budgetGiB) {
  cmd.add_option("--memory-budget", budgetGiB,
                 "Refuse settings estimated to need more memory than this many GiB, before any work")
      ->transform(cli::decimalNumber())
      ->capture_default_str();
}

}  // namespace

bool fitsMemory(const GenerationSettings& settings, const MemoryOptions& options, double budgetGiB) {
  // Written as a negated comparison so that a NaN would be refused along with 0 and negative
  // numbers.
  if (!(budgetGiB > 0)) {
    std::fprintf(stderr, "dungeon: bad setting: --memory-budget must be more than 0\n");
    return false;
  }
  const MemoryEstimate estimate = estimateMemory(settings, options);
  std::string err = checkMemoryBudget(estimate, budgetGiB);
  // The picture is looked at only when the budget holds, so one message at most is printed.
  if (err.empty() && options.output == OutputKind::Png)
    err = checkPictureEstimate(estimate, options.cellPixels);
  if (!err.empty()) {
    std::fprintf(stderr, "dungeon: %s\n", err.c_str());
    return false;
  }
  return true;
}

namespace {

void addGenerateOptions(CLI::App& gen, Arguments& a) {
  // The seed stays text through the parse: parseSeed reads it afterwards, and a bad one gets the
  // message written in runCommandLine rather than CLI11's.
  gen.add_option("--seed", a.seedText, "Start seed, a signed 32-bit number")->capture_default_str();
  addSettings(gen, a.settings);
  gen.add_option("--max-attempts", a.maxAttempts, "Give up after this many failed layout attempts")
      ->transform(cli::decimalInteger())
      ->capture_default_str();
  gen.add_option("--format", a.format, "Output: ascii, json or png (png needs --out)")
      ->check(CLI::IsMember({"ascii", "json", "png"}))
      ->capture_default_str();
  gen.add_option("--cell-pixels", a.cellPixels, "Pixels per cell in PNG output")
      ->transform(cli::decimalInteger())
      ->capture_default_str();
  gen.add_option("--out", a.outPath, "Write to this file instead of standard output");
  gen.add_option("--theme", a.themeArg,
                 "Dress the level with this theme: a name (content/themes/NAME.json) or a .json file path; "
                 "a theme with faults is refused (exit 2)");
  gen.add_flag("--objects", a.listObjects, "With --theme and --format json: list every spawned object");
  addMemoryBudget(gen, a.memoryBudget);
  gen.footer(
      "Output: the grids are read after the drawing pass, so with --theme they hold the walls, doors,\n"
      "internal walls and temporary obstacles it marks (ASCII and PNG draw them over the floor kinds).\n"
      "With --theme, JSON also holds \"objects\": \"total\"; \"perTag\" (objects per tile tag, all 26\n"
      "names); \"perTemplate\"; \"perCustomTag\" (objects of the custom tile tags, every name of the\n"
      "theme); total = sum of perTag + sum of perCustomTag. With --objects, \"list\": every object in\n"
      "spawn order with template, tag (custom: true for a custom tag), cell, world position, Euler\n"
      "rotation (degrees), scale, static, and tileObject (tileCoord, roomIndex) when it has the stamp.\n"
      "Without --theme the grids hold the bare layout: floor kinds and obstacles, no walls or doors.\n"
      "Where two rooms, or a room and a hallway, meet, the cells on both sides never hold an obstacle,\n"
      "so every free floor cell of the bare grid can be walked to from the entrance.\n"
      "Exit codes: 0 done, 1 no level or output failed, 2 bad input.");
}

void addStatsOptions(CLI::App& stats, Arguments& a) {
  // This must come before the --jobs option is added, because capture_default_str() copies the
  // value at that moment. It replaces the 1 that Arguments starts with.
  a.jobs = defaultStatsJobs();
  stats.add_option("--seeds", a.seedsText, "Seed range A..B (both included)")->required();
  addSettings(stats, a.settings);
  stats.add_option("--max-attempts", a.maxAttempts, "Give up a seed after this many failed attempts")
      ->transform(cli::decimalInteger())
      ->capture_default_str();
  stats.add_flag("--progress", a.progress, "Always show the progress bar (default: when standard error is a terminal)");
  stats.add_option("--jobs", a.jobs,
                   "Generate this many seeds at once, one per thread; the table is the same for any number "
                   "(default: one per processor core)")
      ->transform(cli::decimalInteger())
      ->capture_default_str();
  stats.add_option("--theme", a.themeArg,
                   "Dress every level with this theme and walk it through its doors (default: walk the bare layout)");
  stats.footer(
      "\"unreachable floor\" counts the levels with floor cells that cannot be reached on foot from the\n"
      "entrance: across open cell sides, around obstacles, and with --theme through doors but not walls.");
  addMemoryBudget(stats, a.memoryBudget);
}

void addWalkOptions(CLI::App& walk, Arguments& a) {
  walk.add_option("--seeds", a.walkSeeds, "Seed range A..B (both included)")->required();
  addSettings(walk, a.settings);
  walk.add_option("--max-attempts", a.maxAttempts, "Give up a seed after this many failed attempts")
      ->transform(cli::decimalInteger())
      ->capture_default_str();
  // The walk has a theme of its own with a default name, apart from the themeArg that generate and
  // stats share and that starts empty.
  walk.add_option("--theme", a.walkTheme,
                  "Dress the levels with this theme; a theme of flat pieces (greybox_2d) lays them out in 2D, "
                  "as the game does")
      ->capture_default_str();
  walk.add_flag("--progress", a.progress, "Always show the progress bar (default: when standard error is a terminal)");
  addMemoryBudget(walk, a.memoryBudget);
  walk.footer(
      "Each level is dressed and given its navigation mesh as the run scene does; it is walkable when a\n"
      "path over the mesh joins the entrance to the exit and every room to the entrance: its centre, or,\n"
      "when an obstacle stands on the centre, the room's free cell nearest to it. One row per seed (the\n"
      "first fault found, if any), then a summary line. --2d needs a flat theme such as greybox_2d.\n"
      "Settings whose levels would be too large for a navigation mesh, or for the memory budget, are\n"
      "refused before any work.\n"
      "Exit codes: 0 every level walkable, 1 a level is not walkable, too large for a navigation mesh or\n"
      "did not come out, 2 bad input.");
}

void addCheckOptions(CLI::App& check, Arguments& a) {
  check.add_option("theme", a.checkArg, "Theme name (content/themes/NAME.json) or .json file path")->required();
  check.footer(
      "Prints one fault per line, each naming the file, the node and the rule, and exits with 2;\n"
      "a valid theme gets a one-line summary and exit code 0.");
}

}  // namespace

int runCommandLine(int argc, char** argv, WalkCommand walkCommand) {
  CLI::App app{"dungeon: the level generator on the command line."};
  // Exactly one subcommand is required, so past the parse a command line that is not check-theme,
  // stats or walk has to be generate.
  app.require_subcommand(1);
  // CLI11 writes through references into this object, so it has to be alive while cli::parse runs.
  Arguments a;

  // A command line names its one subcommand first, and the parser looks at
  // no other subcommand's options after it: so only that subcommand's options
  // are set up (all four took a third of a short run's own start). When the
  // first word names none (help, a mistake), all of them are, as they are
  // listed or reported from.
  struct Subcommand {
    const char* name;
    const char* description;
    // Binds the subcommand's options to the fields of the Arguments object; called at most once
    // for each entry.
    void (*addOptions)(CLI::App&, Arguments&);
  };
  // The order matters: stats, walk and check-theme are picked out below by their indices 1, 2 and
  // 3. A new entry placed before them would shift those.
  static constexpr Subcommand kSubcommands[] = {
      {"generate", "Generate one level and print it", addGenerateOptions},
      {"stats", "Generate every seed of a range and print a summary", addStatsOptions},
      {"walk", "Check that every level of a seed range can be walked", addWalkOptions},
      {"check-theme", "Check a theme and list its faults", addCheckOptions},
  };
  const std::string_view first = argc > 1 ? argv[1] : "";
  const bool namesOne = std::any_of(std::begin(kSubcommands), std::end(kSubcommands),
                                    [&](const Subcommand& s) { return first == s.name; });
  CLI::App* subcommands[std::size(kSubcommands)];
  for (std::size_t i = 0; i < std::size(kSubcommands); ++i) {
    const Subcommand& s = kSubcommands[i];
    subcommands[i] = app.add_subcommand(s.name, s.description);
    // Each subcommand is registered even when its options are left out, so the parser knows all
    // the names and each pointer in the array is set.
    if (!namesOne || first == s.name) s.addOptions(*subcommands[i], a);
  }
  CLI::App* stats = subcommands[1];
  CLI::App* walk = subcommands[2];
  CLI::App* check = subcommands[3];

  // The test is whether a code is present, not whether it is zero: a request for help gives 0 and
  // still ends the program here.
  if (std::optional<int> refused = cli::parse(app, argc, argv, "dungeon")) return *refused;

  if (*check) return checkTheme(a.checkArg, std::cout);

  // These two checks serve stats, walk and generate alike, so the branches below can count on
  // valid settings and at least one attempt.
  if (std::string err = a.settings.validate(); !err.empty()) {
    std::fprintf(stderr, "dungeon: bad setting: %s\n", err.c_str());
    return kBadInput;
  }
  if (a.maxAttempts < 1) {
    std::fprintf(stderr, "dungeon: bad setting: --max-attempts must be at least 1\n");
    return kBadInput;
  }

  if (*stats) {
    StatsOptions so;
    if (!parseSeedRange(a.seedsText, so.first, so.last)) return kBadInput;
    so.maxAttempts = a.maxAttempts;
    if (a.jobs < 1) {
      std::fprintf(stderr, "dungeon: bad setting: --jobs must be at least 1\n");
      return kBadInput;
    }
    if (!loadTheme(a.themeArg, so.theme)) return kBadInput;
    // Without --progress the bar needs a terminal and at least 21 seeds: 0..20 shows it, 0..19
    // does not. The subtraction is done in 64 bits, since the widest range spans 4294967295, more
    // than an int holds.
    so.progress = a.progress || (isatty(STDERR_FILENO) && so.last - so.first >= 20);
    MemoryOptions memory;
    memory.output = OutputKind::Stats;
    // Here the theme is already loaded, so the pointer itself tells whether levels are dressed;
    // generate asks the option text, as it loads the theme later.
    memory.dressed = so.theme != nullptr;
    memory.rootOnlyCopies = true;
    // This measures a single level. A budget that cannot hold even one is refused here, and only
    // then is the number of jobs fitted to it.
    if (!fitsMemory(a.settings, memory, a.memoryBudget)) return kBadInput;
    // Every job holds a level: as many jobs as the budget has room for.
    const double perJob = estimateMemory(a.settings, memory).bytes;
    // With a budget of 4 GiB and 1.5 GiB a job, the quotient 2.67 is rounded down to 2, so --jobs
    // 8 runs as 2. An estimate of zero would divide by zero, so the requested number is kept then.
    const double fit = perJob > 0 ? std::floor(a.memoryBudget * 1024.0 * 1024.0 * 1024.0 / perJob) : a.jobs;
    // The smaller of the two is taken before the cast, so a huge quotient never reaches the int.
    // The lower bound keeps one job running.
    so.jobs = static_cast<int>(std::max(1.0, std::min<double>(a.jobs, fit)));
    // Cutting the jobs is no error and the run goes on. The user hears of it only when --jobs was
    // given, not when the default was cut.
    if (so.jobs < a.jobs && stats->count("--jobs") > 0)
      std::fprintf(stderr, "dungeon: at most %d jobs fit in the memory budget\n", so.jobs);
    return runStats(std::cout, a.settings, so) > 0 ? 1 : 0;
  }

  // The seed range, the theme name and the size of the memory budget have not been checked at this
  // point; the arguments are passed on as parsed.
  if (*walk) return walkCommand(a, argc, argv);

  std::int64_t seed = 0;
  if (!parseSeed(a.seedText, seed)) {
    std::fprintf(stderr, "dungeon: bad setting: --seed must be a signed 32-bit number, not '%s'\n", a.seedText.c_str());
    return kBadInput;
  }
  if (a.format == "png" && a.outPath.empty()) {
    std::fprintf(stderr, "dungeon: bad setting: --format png needs --out FILE\n");
    return kBadInput;
  }
  // This holds for every format, so a bad --cell-pixels is refused with ascii and json too, where
  // the value draws nothing.
  if (a.cellPixels < 1 || a.cellPixels > 64) {
    std::fprintf(stderr, "dungeon: bad setting: --cell-pixels must lie between 1 and 64\n");
    return kBadInput;
  }

  if (a.listObjects && a.themeArg.empty()) {
    std::fprintf(stderr, "dungeon: bad setting: --objects needs --theme\n");
    return kBadInput;
  }
  if (a.listObjects && a.format != "json") {
    std::fprintf(stderr, "dungeon: bad setting: --objects needs --format json\n");
    return kBadInput;
  }
  MemoryOptions memory;
  // IsMember has limited the format to three words, so the last case can only be ascii.
  memory.output = a.format == "png" ? OutputKind::Png
                  : a.format == "json" ? OutputKind::Json
                                     : OutputKind::Ascii;
  memory.dressed = !a.themeArg.empty();
  memory.listObjects = a.listObjects;
  memory.rootOnlyCopies = true;
  memory.cellPixels = a.cellPixels;
  // The estimate needs to know only whether a theme was named, so settings that are too large are
  // refused before the theme file is read.
  if (!fitsMemory(a.settings, memory, a.memoryBudget)) return kBadInput;

  // The theme is checked before any level is generated.
  std::shared_ptr<const LevelTheme> theme;
  if (!loadTheme(a.themeArg, theme)) return kBadInput;

  // Opened before the work, so that an output that cannot be written is
  // reported at once; until it is finished the old file stays as it was.
  Output output;
  if (std::string err; !output.open(a.outPath, err)) {
    std::fprintf(stderr, "dungeon: %s\n", err.c_str());
    // An output that cannot be opened counts as failed output, exit code 1, and not as bad input.
    return 1;
  }

  LevelRun run;
  run.setTheme(theme);
  // Every output of `generate` is read from the grids and the spawn records.
  run.setListingOnly(true);
  // parseSeed has checked the range, so the cast to 32 bits loses nothing.
  RunResult result = run.generate(a.settings, static_cast<std::int32_t>(seed), a.maxAttempts);
  // The log is printed before the result is tested, so it also appears when no level came out.
  for (const auto& line : run.logLines()) std::fprintf(stderr, "%s\n", line.c_str());
  if (!result.ok) {
    std::fprintf(stderr, "dungeon: no level after %d attempts (last: %s)\n", result.attempts, result.failure.c_str());
    return 1;
  }

  std::ostream& out = output.stream();
  if (a.format == "png") {
    std::string err;
    if (!writePng(out, run.manager(), run.builder(), a.cellPixels, err)) {
      std::fprintf(stderr, "dungeon: %s\n", err.c_str());
      // Returning here skips output.finish(), as does the return after a failed generation.
      return 1;
    }
  } else if (a.format == "json") {
    // The report is declared outside the `if` because `objects` only points to it, and writeJson
    // reads it after that block has ended. Without a theme the pointer stays null and the JSON has
    // no objects block.
    dressing::SpawnReport report;
    ObjectsOutput objects;
    if (theme) {
      report = dressing::buildSpawnReport(run.manager(), run.spawns(), a.listObjects);
      objects.report = &report;
      objects.list = a.listObjects;
    }
    writeJson(out, run, a.settings, result, objects);
  } else {
    writeAscii(out, run.manager());
  }
  // writeJson and writeAscii return nothing, so this is where a failure of their output can still
  // turn into exit code 1.
  if (std::string err; !output.finish(err)) {
    std::fprintf(stderr, "dungeon: %s\n", err.c_str());
    return 1;
  }
  return 0;
}

}  // namespace dungeon

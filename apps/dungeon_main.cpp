// The level generator on the command line: one seed and the settings in, a
// level out (ASCII, JSON, PNG), dressed with a theme or not; statistics over
// many seeds; and a check of theme files.
#include <CLI/CLI.hpp>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

#include "apps/cli/DecimalOptions.h"
#include "apps/cli/Parse.h"
#include "apps/cli/StandardOutput.h"
#include "apps/dungeon/LevelOutput.h"
#include "apps/dungeon/LevelRun.h"
#include "apps/dungeon/MemoryBudget.h"
#include "apps/dungeon/Output.h"
#include "apps/dungeon/Stats.h"
#include "apps/dungeon/ThemeCheck.h"
#include "apps/dungeon/Walk.h"
#include "content/GameTheme.h"
#include "dressing/SpawnReport.h"

namespace {

constexpr int kBadInput = cli::kBadArguments;

// Parses a whole signed 32-bit decimal number; false otherwise.
bool parseSeed(const std::string& text, std::int64_t& out) {
  const char* b = text.data();
  const char* e = b + text.size();
  auto [p, ec] = std::from_chars(b, e, out);
  return ec == std::errc() && p == e && out >= -2147483648LL && out <= 2147483647LL;
}

// Parses "A..B" into a seed range; false (with a message) when it is not one.
bool parseSeedRange(const std::string& text, std::int64_t& first, std::int64_t& last) {
  const auto dots = text.find("..");
  if (dots == std::string::npos || !parseSeed(text.substr(0, dots), first) || !parseSeed(text.substr(dots + 2), last) ||
      first > last) {
    std::fprintf(stderr, "dungeon: bad setting: --seeds must be A..B with 32-bit signed A <= B, not '%s'\n",
                 text.c_str());
    return false;
  }
  return true;
}

// Loads the named theme, if any; false (with the faults on standard error)
// when it is refused.
bool loadTheme(const std::string& name, std::shared_ptr<const LevelTheme>& theme) {
  if (name.empty()) return true;
  ThemeLoadResult loaded = content::loadGameTheme(name);
  if (!loaded.ok()) {
    std::fprintf(stderr, "dungeon: the theme %s is refused:\n", name.c_str());
    for (const ThemeFault& fault : loaded.faults) std::fprintf(stderr, "%s\n", fault.message().c_str());
    return false;
  }
  theme = std::make_shared<const LevelTheme>(std::move(*loaded.theme));
  return true;
}

void addSettings(CLI::App& cmd, dungeon::GenerationSettings& s) {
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

// Settings whose estimated memory exceeds the budget, or whose picture could
// not be made, are refused before any work.
bool fitsMemory(const dungeon::GenerationSettings& settings, const dungeon::MemoryOptions& options, double budgetGiB) {
  if (!(budgetGiB > 0)) {
    std::fprintf(stderr, "dungeon: bad setting: --memory-budget must be more than 0\n");
    return false;
  }
  const dungeon::MemoryEstimate estimate = dungeon::estimateMemory(settings, options);
  std::string err = dungeon::checkMemoryBudget(estimate, budgetGiB);
  if (err.empty() && options.output == dungeon::OutputKind::Png)
    err = dungeon::checkPictureEstimate(estimate, options.cellPixels);
  if (!err.empty()) {
    std::fprintf(stderr, "dungeon: %s\n", err.c_str());
    return false;
  }
  return true;
}

int run(int argc, char** argv) {
  CLI::App app{"dungeon: the level generator on the command line."};
  app.require_subcommand(1);

  dungeon::GenerationSettings settings;
  std::string seedText = "0";
  int maxAttempts = 1000;
  std::string format = "ascii";
  int cellPixels = 8;
  std::string outPath;
  std::string themeArg;
  double memoryBudget = dungeon::kDefaultMemoryBudgetGiB;

  auto* gen = app.add_subcommand("generate", "Generate one level and print it");
  gen->add_option("--seed", seedText, "Start seed, a signed 32-bit number")->capture_default_str();
  addSettings(*gen, settings);
  gen->add_option("--max-attempts", maxAttempts, "Give up after this many failed layout attempts")
      ->transform(cli::decimalInteger())
      ->capture_default_str();
  gen->add_option("--format", format, "Output: ascii, json or png (png needs --out)")
      ->check(CLI::IsMember({"ascii", "json", "png"}))
      ->capture_default_str();
  gen->add_option("--cell-pixels", cellPixels, "Pixels per cell in PNG output")
      ->transform(cli::decimalInteger())
      ->capture_default_str();
  gen->add_option("--out", outPath, "Write to this file instead of standard output");
  bool listObjects = false;
  gen->add_option("--theme", themeArg,
                  "Dress the level with this theme: a name (content/themes/NAME.json) or a .json file path; "
                  "a theme with faults is refused (exit 2)");
  gen->add_flag("--objects", listObjects, "With --theme and --format json: list every spawned object");
  addMemoryBudget(*gen, memoryBudget);
  gen->footer(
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

  std::string seedsText;
  bool progress = false;
  int jobs = dungeon::defaultStatsJobs();
  auto* stats = app.add_subcommand("stats", "Generate every seed of a range and print a summary");
  stats->add_option("--seeds", seedsText, "Seed range A..B (both included)")->required();
  addSettings(*stats, settings);
  stats->add_option("--max-attempts", maxAttempts, "Give up a seed after this many failed attempts")
      ->transform(cli::decimalInteger())
      ->capture_default_str();
  stats->add_flag("--progress", progress, "Always show the progress bar (default: when standard error is a terminal)");
  stats->add_option("--jobs", jobs,
                    "Generate this many seeds at once, one per thread; the table is the same for any number "
                    "(default: one per processor core)")
      ->transform(cli::decimalInteger())
      ->capture_default_str();
  stats->add_option("--theme", themeArg,
                    "Dress every level with this theme and walk it through its doors (default: walk the bare layout)");
  stats->footer(
      "\"unreachable floor\" counts the levels with floor cells that cannot be reached on foot from the\n"
      "entrance: across open cell sides, around obstacles, and with --theme through doors but not walls.");
  addMemoryBudget(*stats, memoryBudget);

  std::string walkSeeds, walkTheme = "greybox_3d";
  auto* walk = app.add_subcommand("walk", "Check that every level of a seed range can be walked");
  walk->add_option("--seeds", walkSeeds, "Seed range A..B (both included)")->required();
  addSettings(*walk, settings);
  walk->add_option("--max-attempts", maxAttempts, "Give up a seed after this many failed attempts")
      ->transform(cli::decimalInteger())
      ->capture_default_str();
  walk->add_option("--theme", walkTheme,
                   "Dress the levels with this theme; a theme of flat pieces (greybox_2d) lays them out in 2D, "
                   "as the game does")
      ->capture_default_str();
  walk->add_flag("--progress", progress, "Always show the progress bar (default: when standard error is a terminal)");
  addMemoryBudget(*walk, memoryBudget);
  walk->footer(
      "Each level is dressed and given its navigation mesh as the run scene does; it is walkable when a\n"
      "path over the mesh joins the entrance to the exit and every room to the entrance: its centre, or,\n"
      "when an obstacle stands on the centre, the room's free cell nearest to it. One row per seed (the\n"
      "first fault found, if any), then a summary line. --2d needs a flat theme such as greybox_2d.\n"
      "Settings whose levels would be too large for a navigation mesh, or for the memory budget, are\n"
      "refused before any work.\n"
      "Exit codes: 0 every level walkable, 1 a level is not walkable, too large for a navigation mesh or\n"
      "did not come out, 2 bad input.");

  std::string checkArg;
  auto* check = app.add_subcommand("check-theme", "Check a theme and list its faults");
  check->add_option("theme", checkArg, "Theme name (content/themes/NAME.json) or .json file path")->required();
  check->footer(
      "Prints one fault per line, each naming the file, the node and the rule, and exits with 2;\n"
      "a valid theme gets a one-line summary and exit code 0.");

  if (std::optional<int> refused = cli::parse(app, argc, argv, "dungeon")) return *refused;

  if (*check) return dungeon::checkTheme(checkArg, std::cout);

  if (std::string err = settings.validate(); !err.empty()) {
    std::fprintf(stderr, "dungeon: bad setting: %s\n", err.c_str());
    return kBadInput;
  }
  if (maxAttempts < 1) {
    std::fprintf(stderr, "dungeon: bad setting: --max-attempts must be at least 1\n");
    return kBadInput;
  }

  if (*stats) {
    dungeon::StatsOptions so;
    if (!parseSeedRange(seedsText, so.first, so.last)) return kBadInput;
    so.maxAttempts = maxAttempts;
    if (jobs < 1) {
      std::fprintf(stderr, "dungeon: bad setting: --jobs must be at least 1\n");
      return kBadInput;
    }
    if (!loadTheme(themeArg, so.theme)) return kBadInput;
    so.progress = progress || (isatty(STDERR_FILENO) && so.last - so.first >= 20);
    dungeon::MemoryOptions memory;
    memory.output = dungeon::OutputKind::Stats;
    memory.dressed = so.theme != nullptr;
    memory.rootOnlyCopies = true;
    if (!fitsMemory(settings, memory, memoryBudget)) return kBadInput;
    // Every job holds a level: as many jobs as the budget has room for.
    const double perJob = dungeon::estimateMemory(settings, memory).bytes;
    const double fit = perJob > 0 ? std::floor(memoryBudget * 1024.0 * 1024.0 * 1024.0 / perJob) : jobs;
    so.jobs = static_cast<int>(std::max(1.0, std::min<double>(jobs, fit)));
    if (so.jobs < jobs && stats->count("--jobs") > 0)
      std::fprintf(stderr, "dungeon: at most %d jobs fit in the memory budget\n", so.jobs);
    return dungeon::runStats(std::cout, settings, so) > 0 ? 1 : 0;
  }

  if (*walk) {
    dungeon::WalkOptions wo;
    if (!parseSeedRange(walkSeeds, wo.first, wo.last)) return kBadInput;
    wo.maxAttempts = maxAttempts;
    if (!loadTheme(walkTheme, wo.theme)) return kBadInput;
    // The game lays a level out in 2D exactly when its theme is made of flat
    // pieces; a 3D theme laid out in the x-y plane has no floor to walk on.
    const bool flat = content::themeIsFlat(*wo.theme);
    if (settings.is2D && !flat) {
      std::fprintf(stderr,
                   "dungeon: bad setting: --2d needs a theme of flat pieces, such as --theme greybox_2d; the theme "
                   "%s is built in 3D\n",
                   walkTheme.c_str());
      return kBadInput;
    }
    settings.is2D = flat;
    dungeon::MemoryOptions memory;
    memory.dressed = true;
    memory.navMesh = true;
    if (std::string err = dungeon::checkWalkMeshEstimate(settings, dungeon::estimateMemory(settings, memory));
        !err.empty()) {
      std::fprintf(stderr, "dungeon: %s\n", err.c_str());
      return kBadInput;
    }
    if (!fitsMemory(settings, memory, memoryBudget)) return kBadInput;
    wo.progress = progress || (isatty(STDERR_FILENO) && wo.last - wo.first >= 20);
    return dungeon::runWalk(std::cout, settings, wo) > 0 ? 1 : 0;
  }

  std::int64_t seed = 0;
  if (!parseSeed(seedText, seed)) {
    std::fprintf(stderr, "dungeon: bad setting: --seed must be a signed 32-bit number, not '%s'\n", seedText.c_str());
    return kBadInput;
  }
  if (format == "png" && outPath.empty()) {
    std::fprintf(stderr, "dungeon: bad setting: --format png needs --out FILE\n");
    return kBadInput;
  }
  if (cellPixels < 1 || cellPixels > 64) {
    std::fprintf(stderr, "dungeon: bad setting: --cell-pixels must lie between 1 and 64\n");
    return kBadInput;
  }

  if (listObjects && themeArg.empty()) {
    std::fprintf(stderr, "dungeon: bad setting: --objects needs --theme\n");
    return kBadInput;
  }
  if (listObjects && format != "json") {
    std::fprintf(stderr, "dungeon: bad setting: --objects needs --format json\n");
    return kBadInput;
  }
  dungeon::MemoryOptions memory;
  memory.output = format == "png" ? dungeon::OutputKind::Png
                  : format == "json" ? dungeon::OutputKind::Json
                                     : dungeon::OutputKind::Ascii;
  memory.dressed = !themeArg.empty();
  memory.listObjects = listObjects;
  memory.rootOnlyCopies = true;
  memory.cellPixels = cellPixels;
  if (!fitsMemory(settings, memory, memoryBudget)) return kBadInput;

  // The theme is checked before any level is generated.
  std::shared_ptr<const LevelTheme> theme;
  if (!loadTheme(themeArg, theme)) return kBadInput;

  // Opened before the work, so that an output that cannot be written is
  // reported at once; until it is finished the old file stays as it was.
  dungeon::Output output;
  if (std::string err; !output.open(outPath, err)) {
    std::fprintf(stderr, "dungeon: %s\n", err.c_str());
    return 1;
  }

  dungeon::LevelRun run;
  run.setTheme(theme);
  // Every output of `generate` is read from the grids and the spawn records.
  run.setListingOnly(true);
  dungeon::RunResult result = run.generate(settings, static_cast<std::int32_t>(seed), maxAttempts);
  for (const auto& line : run.logLines()) std::fprintf(stderr, "%s\n", line.c_str());
  if (!result.ok) {
    std::fprintf(stderr, "dungeon: no level after %d attempts (last: %s)\n", result.attempts, result.failure.c_str());
    return 1;
  }

  std::ostream& out = output.stream();
  if (format == "png") {
    std::string err;
    if (!dungeon::writePng(out, run.manager(), run.builder(), cellPixels, err)) {
      std::fprintf(stderr, "dungeon: %s\n", err.c_str());
      return 1;
    }
  } else if (format == "json") {
    dressing::SpawnReport report;
    dungeon::ObjectsOutput objects;
    if (theme) {
      report = dressing::buildSpawnReport(run.manager(), run.spawns(), listObjects);
      objects.report = &report;
      objects.list = listObjects;
    }
    dungeon::writeJson(out, run, settings, result, objects);
  } else {
    dungeon::writeAscii(out, run.manager());
  }
  if (std::string err; !output.finish(err)) {
    std::fprintf(stderr, "dungeon: %s\n", err.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

// Whatever went to standard output (a table, a level, the help) must have
// arrived: a full disk or a closed pipe is a failure, not a success.
int main(int argc, char** argv) { return cli::finishStandardOutput(run(argc, argv), "dungeon"); }

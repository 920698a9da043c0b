// The dungeon program as a user runs it: dressed JSON output with a
// consistent objects block, theme checks and refused input.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ProgramRun.h"

namespace fs = std::filesystem;

namespace {

using apps_test::Outcome;
using apps_test::readText;

class DungeonCli : public apps_test::ProgramTest {
 protected:
  Outcome run(const std::string& args, const std::string& stdoutTo = "") {
    return apps_test::runProgram(DG_DUNGEON_BIN, args, dir_, stdoutTo);
  }
};

// Adds up the values of a JSON object of counts; an empty object gives 0.
std::size_t sum(const nlohmann::json& counts) {
  std::size_t n = 0;
  for (const auto& [k, v] : counts.items()) n += v.get<std::size_t>();
  return n;
}

TEST_F(DungeonCli, DressedJsonCountsEveryObjectOnce) {
  Outcome r = run("generate --seed 5 --theme greybox_3d --format json --objects");
  ASSERT_EQ(r.code, 0) << r.err;
  const auto level = nlohmann::json::parse(r.out);
  const auto& objects = level.at("objects");
  const std::size_t total = objects.at("total").get<std::size_t>();
  EXPECT_GT(total, 0u);
  // One entry for each of the 26 tile tags, including those that spawned nothing.
  EXPECT_EQ(objects.at("perTag").size(), 26u);
  // An object belongs either to a tile tag or to a custom tag, so the two sums make up the total.
  // Each object also has one template, so that sum alone must reach it.
  EXPECT_EQ(total, sum(objects.at("perTag")) + sum(objects.at("perCustomTag")));
  EXPECT_EQ(total, sum(objects.at("perTemplate")));
  EXPECT_EQ(objects.at("perCustomTag").size(), 3u);
  const auto& list = objects.at("list");
  // Fatal, since the per-object counts below mean something only for the full list.
  ASSERT_EQ(list.size(), total);
  std::size_t stamped = 0, custom = 0;
  for (const auto& o : list) {
    for (const char* key : {"template", "tag", "custom", "cell", "position", "rotation", "scale", "static"})
      ASSERT_TRUE(o.contains(key)) << key << " missing in " << o.dump();
    // A bool adds 0 or 1, so these lines count the objects with a stamp and those from custom
    // tags. The second count must agree with perCustomTag.
    stamped += o.contains("tileObject");
    custom += o.at("custom").get<bool>();
  }
  EXPECT_GT(stamped, 0u);
  EXPECT_EQ(custom, sum(objects.at("perCustomTag")));
  // The grids were read after the drawing pass: walls and doors are marked.
  bool walls = false, doors = false;
  for (const auto& column : level.at("levelAddonGrid"))
    for (int v : column) {
      // Gathered over the whole grid: one matching cell anywhere is enough.
      walls |= v == 6;
      doors |= v == 12;
    }
  EXPECT_TRUE(walls && doors);
}

TEST_F(DungeonCli, UndressedJsonHasNoObjectsAndDressedAsciiShowsMarks) {
  Outcome plain = run("generate --seed 5 --format json");
  ASSERT_EQ(plain.code, 0) << plain.err;
  EXPECT_FALSE(nlohmann::json::parse(plain.out).contains("objects"));
  // The separation lines of the layout show; the drawing pass that an
  // undressed level does not ask for says nothing.
  EXPECT_NE(plain.err.find("Count:"), std::string::npos) << plain.err;
  EXPECT_EQ(plain.err.find("theme"), std::string::npos) << plain.err;
  Outcome ascii = run("generate --seed 5 --theme greybox_3d");
  ASSERT_EQ(ascii.code, 0) << ascii.err;
  const std::string grid = ascii.out.substr(0, ascii.out.find("\n\n"));
  for (char mark : {'#', 'D', 'd'}) EXPECT_NE(grid.find(mark), std::string::npos) << mark;
}

TEST_F(DungeonCli, StatsCountLevelsWithFloorOutOfReach) {
  // 253 once had a room cut off by an L-shaped hallway; 200 a door walled from behind.
  for (const std::string args : {"stats --seeds 250..256", "stats --seeds 198..202 --theme greybox_3d"}) {
    Outcome r = run(args);
    ASSERT_EQ(r.code, 0) << args << "\n" << r.err;
    EXPECT_NE(r.out.find("unreachable floor  0 levels"), std::string::npos) << args << "\n" << r.out;
  }
}

TEST_F(DungeonCli, CheckThemeReportsFaultsOnePerLine) {
  Outcome ok = run("check-theme greybox_2d");
  EXPECT_EQ(ok.code, 0) << ok.out << ok.err;
  EXPECT_NE(ok.out.find("valid"), std::string::npos);

  // Too few nodes and an unknown field: two faults, each naming the file.
  const fs::path broken = write("broken.json", R"({"version": 1, "colour": "red", "nodes": []})");
  Outcome bad = run("check-theme '" + broken.string() + "'");
  EXPECT_EQ(bad.code, 2);
  std::vector<std::string> lines;
  // Splits the output at each newline; text after the last newline is dropped. Two faults thus
  // need two finished lines.
  for (std::size_t at = 0, end; (end = bad.out.find('\n', at)) != std::string::npos; at = end + 1)
    lines.push_back(bad.out.substr(at, end - at));
  ASSERT_GE(lines.size(), 2u) << bad.out;
  // rfind with position 0 matches only at the start of the line, so this is a prefix test.
  for (const std::string& line : lines) EXPECT_EQ(line.rfind("broken.json: ", 0), 0u) << line;
}

TEST_F(DungeonCli, BadInputIsRefusedBeforeAnyWork) {
  const fs::path broken = write("broken.json", R"({"version": 1, "nodes": []})");
  const fs::path unknownTemplate = write("unknown.json", [] {
    nlohmann::json nodes = nlohmann::json::array();
    for (int i = 0; i < 26; ++i) nodes.push_back({{"type", "TTNode"}, {"index", i}});
    nodes[0]["children"] = {26};
    nodes.push_back({{"type", "GONode"}, {"index", 26}, {"gameObjectTile", true}, {"tilePrefab", "NoSuchPiece"}});
    return nlohmann::json{{"version", 1}, {"nodes", nodes}}.dump();
  }());
  struct Case {
    std::string args, says;
  };
  const std::vector<Case> cases = {
      {"generate --theme '" + broken.string() + "' --format json", "broken.json"},
      {"generate --theme '" + unknownTemplate.string() + "'", "NoSuchPiece"},
      {"generate --theme no_such_theme", "no_such_theme"},
      {"generate --objects --format json", "--objects needs --theme"},
      {"generate --theme greybox_3d --objects", "--objects needs --format json"},
      {"generate --rooms 0", "--rooms"},
      {"generate --seed x", "--seed"},
      // Numbers are decimal only, and an empty one is no number.
      {"generate --rooms 0x10", "--rooms"},
      {"generate --obstacle-percent ''", "--obstacle-percent"},
      {"generate --main-percent 0x1p3", "--main-percent"},
      {"generate --cell-pixels 1e3", "--cell-pixels"},
      {"stats --seeds 1..2 --max-attempts ''", "--max-attempts"},
      // Sizes beyond the memory budget are refused at once, with the figure.
      {"generate --rooms 20000", "31.3 GiB"},
      {"stats --seeds 1..2 --rooms 20000", "--memory-budget"},
      {"generate --rooms 500 --memory-budget 0.01", "memory budget of 0.01 GiB"},
      {"generate --memory-budget ''", "--memory-budget"},
      {"generate --rooms 1000 --format png --cell-pixels 12 --out '" + (dir_ / "x.png").string() + "'",
       "--cell-pixels 8 or less"},
      {"check-theme '" + (dir_ / "missing.json").string() + "'", "missing.json"},
      {"check-theme", "theme"},
      {"stats --seeds 0..3 --theme no_such_theme", "no_such_theme"},
  };
  for (const Case& c : cases) {
    Outcome r = run(c.args);
    EXPECT_EQ(r.code, 2) << c.args;
    EXPECT_NE((r.out + r.err).find(c.says), std::string::npos) << c.args << "\n" << r.out << r.err;
    if (c.args.rfind("generate", 0) == 0) {
      EXPECT_TRUE(r.out.empty()) << c.args;
    }
  }
}

// Only the subcommand named first has its options set up: its help reads the
// same as when all are (help asked before the subcommand), and another
// subcommand's option stays unknown to it.
TEST_F(DungeonCli, EachSubcommandKnowsItsOwnOptionsOnly) {
  for (const char* name : {"generate", "stats", "walk", "check-theme"}) {
    const Outcome first = run(std::string(name) + " --help");
    EXPECT_EQ(first.code, 0) << name;
    EXPECT_EQ(first.out, run(std::string("--help ") + name).out) << name;
  }
  EXPECT_NE(run("stats --help").out.find("--jobs"), std::string::npos);
  for (const char* args : {"stats --seeds 0..1 --cell-pixels 3", "generate --jobs 2", "walk --seeds 0..1 --out x"}) {
    const Outcome r = run(args);
    EXPECT_EQ(r.code, 2) << args;
    EXPECT_NE(r.err.find("not expected"), std::string::npos) << args << "\n" << r.err;
  }
}

TEST_F(DungeonCli, NumbersAreReadAsDecimal) {
  const nlohmann::json settings =
      nlohmann::json::parse(run("generate --seed 1 --format json --rooms 020 --min-room 08 --max-room +010").out)
          .at("settings");
  EXPECT_EQ(settings.at("numberOfRooms"), 20);
  EXPECT_EQ(settings.at("minRoomSize"), 8);
  EXPECT_EQ(settings.at("maxRoomSize"), 10);
}

// Every output is checked: a device that takes nothing fails the run with a
// message, whichever way the output goes.
TEST_F(DungeonCli, AFailedOutputFailsTheRun) {
  if (fs::status("/dev/full").type() != fs::file_type::character) GTEST_SKIP() << "no /dev/full";
  struct Case {
    std::string args, stdoutTo;
  };
  const std::vector<Case> cases = {
      {"generate --seed 2 --out /dev/full", ""},
      {"generate --seed 2 --format png --out /dev/full", ""},
      {"generate --seed 2 --format json", "/dev/full"},
      {"stats --seeds 1..2", "/dev/full"},
      {"check-theme greybox_3d", "/dev/full"},
  };
  for (const Case& c : cases) {
    Outcome r = run(c.args, c.stdoutTo);
    EXPECT_EQ(r.code, 1) << c.args;
    EXPECT_NE(r.err.find("No space left on device"), std::string::npos) << c.args << "\n" << r.err;
  }
  EXPECT_EQ(fs::status("/dev/full").type(), fs::file_type::character);
}

// --out follows a link and never touches a file of the user's that has the
// old temporary name.
TEST_F(DungeonCli, OutFollowsLinksAndSparesOtherFiles) {
  write("level.txt", "old");
  write("level.txt.tmp", "the user's own");
  fs::create_symlink("level.txt", dir_ / "link.txt");
  Outcome r = run("generate --seed 2 --out '" + (dir_ / "link.txt").string() + "'");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.txt"));
  EXPECT_EQ(readText(dir_ / "level.txt"), run("generate --seed 2").out);
  EXPECT_EQ(readText(dir_ / "level.txt.tmp"), "the user's own");
}

}  // namespace

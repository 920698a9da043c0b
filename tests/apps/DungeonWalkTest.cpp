// dungeon walk: every level of a seed range is dressed, given its
// navigation mesh and walked; a theme whose doors are walls fails the check.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "LongRun.h"
#include "ProgramRun.h"
#include "apps/dungeon/Walk.h"
#include "content/GameTheme.h"

namespace fs = std::filesystem;

namespace {

std::shared_ptr<const LevelTheme> theme(const std::string& name) {
  ThemeLoadResult r = content::loadGameTheme(name);
  if (!r.ok()) ADD_FAILURE() << r.faultText();
  return r.ok() ? std::make_shared<const LevelTheme>(std::move(*r.theme)) : nullptr;
}

// Every level of 200 default seeds of each game theme can be walked.
TEST(DungeonWalk, EveryDefaultLevelOfEachThemeIsWalkable) {
  DG_LONG_RUN();
  for (const char* name : {"greybox_3d", "greybox_2d"}) {
    SCOPED_TRACE(name);
    dungeon::WalkOptions options;
    options.first = 1;
    options.last = 200;
    options.theme = theme(name);
    ASSERT_TRUE(options.theme);
    dungeon::GenerationSettings settings;
    settings.is2D = std::string(name).find("2d") != std::string::npos;
    std::ostringstream out;
    EXPECT_EQ(dungeon::runWalk(out, settings, options), 0) << out.str();
    EXPECT_NE(out.str().find("200 of 200 levels walkable\n"), std::string::npos);
  }
}

// Tiny rooms whose centre cell holds an obstacle: a rock turned and scaled
// at random closes off a corner pocket of its cell, where the point of the
// mesh nearest the centre lay (seed 88), and a barrel with crates covered the
// centre (590). The room is walked to at its free cell nearest the centre.
TEST(DungeonWalk, ARoomWithAnObstacleOnItsCentreIsReachedAtItsFreeFloor) {
  dungeon::WalkOptions options;
  options.theme = theme("greybox_3d");
  ASSERT_TRUE(options.theme);
  dungeon::GenerationSettings settings;
  settings.minRoomSize = 2;
  settings.maxRoomSize = 3;
  for (std::int64_t seed : {88, 590}) {
    options.first = options.last = seed;
    std::ostringstream out;
    EXPECT_EQ(dungeon::runWalk(out, settings, options), 0) << out.str();
  }
}

// A level past what one navigation mesh holds is named as such, not as a
// level that cannot be walked; no mesh is attempted.
TEST(DungeonWalk, ALevelTooLargeForAMeshIsToldApart) {
  dungeon::WalkOptions options;
  options.first = options.last = 1;
  options.theme = theme("greybox_3d");
  ASSERT_TRUE(options.theme);
  dungeon::GenerationSettings settings;
  settings.numberOfRooms = 350;
  std::ostringstream out;
  EXPECT_EQ(dungeon::runWalk(out, settings, options), 1);
  EXPECT_NE(out.str().find("too large for a navigation mesh: "), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("0 of 1 levels walkable, 1 too large for a navigation mesh\n"), std::string::npos)
      << out.str();
}

class WalkCli : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("dungeon_walk_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  apps_test::Outcome run(const std::string& args) { return apps_test::runProgram(DG_DUNGEON_BIN, args, dir_, ""); }
  fs::path dir_;
};

TEST_F(WalkCli, PrintsARowPerSeedAndASummary) {
  apps_test::Outcome r = run("walk --seeds 3..5");
  ASSERT_EQ(r.code, 0) << r.err;
  std::istringstream lines(r.out);
  std::string header, row;
  std::getline(lines, header);
  EXPECT_EQ(header.rfind("seed", 0), 0u) << header;
  for (int seed = 3; seed <= 5; ++seed) {
    std::getline(lines, row);
    EXPECT_EQ(row.rfind(std::to_string(seed) + " ", 0), 0u) << row;
    EXPECT_NE(row.find(" yes "), std::string::npos) << row;
  }
  std::getline(lines, row);
  EXPECT_EQ(row, "3 of 3 levels walkable");
}

// The same theme with walls where its doors were: rooms are shut off, and
// the check names the first room it could not reach.
TEST_F(WalkCli, ALevelWithDoorsWalledUpIsNotWalkable) {
  std::ifstream in(content::contentDir() / "themes" / "greybox_3d.json");
  std::stringstream text;
  text << in.rdbuf();
  std::string json = text.str();
  for (const std::string door : {"Door_MainRoom", "Door_StandardRoom"})
    for (std::size_t at = json.find('"' + door + '"'); at != std::string::npos; at = json.find('"' + door + '"'))
      json.replace(at, door.size() + 2, "\"Wall_MainRoom\"");
  const fs::path walled = dir_ / "walled.json";
  std::ofstream(walled) << json;
  apps_test::Outcome r = run("walk --seeds 1..2 --theme " + walled.string());
  EXPECT_EQ(r.code, 1) << r.out << r.err;
  EXPECT_NE(r.out.find("cannot be reached"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("0 of 2 levels walkable, 2 not walkable"), std::string::npos) << r.out;
}

// Refused at once, before any level is made: the settings, a layout the
// theme cannot be walked in, and levels too large for a mesh or the budget.
TEST_F(WalkCli, BadInputIsRefused) {
  const struct {
    const char* args;
    const char* says;
  } cases[] = {
      {"walk --seeds 5..1", "--seeds"},
      {"walk --seeds x", "--seeds"},
      {"walk", "--seeds"},
      {"walk --seeds 1..2 --theme no_such_theme", "no_such_theme"},
      {"walk --seeds 1..3 --2d", "--2d needs a theme of flat pieces"},
      {"walk --seeds 1..1 --rooms 10000", "too large for a navigation mesh"},
      {"walk --seeds 1..1 --rooms 100 --memory-budget 0.005", "--memory-budget"},
  };
  for (const auto& c : cases) {
    apps_test::Outcome r = run(c.args);
    EXPECT_EQ(r.code, 2) << c.args << "\n" << r.out;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << "\n" << r.err;
    EXPECT_TRUE(r.out.empty()) << c.args << "\n" << r.out;
  }
}

// A flat theme lays the levels out in 2D by itself, with or without --2d.
TEST_F(WalkCli, AFlatThemeWalksIn2D) {
  for (const char* args : {"walk --seeds 1..2 --theme greybox_2d", "walk --seeds 1..2 --theme greybox_2d --2d"}) {
    apps_test::Outcome r = run(args);
    EXPECT_EQ(r.code, 0) << args << "\n" << r.out << r.err;
    EXPECT_NE(r.out.find("2 of 2 levels walkable\n"), std::string::npos) << args << "\n" << r.out;
  }
}

// The tool hands `walk` to the walk program in its own folder; without it
// the walk fails with a message instead of passing or running anything else.
TEST_F(WalkCli, WithoutTheWalkProgramBesideItTheWalkFails) {
  const fs::path lonely = dir_ / "dungeon";
  fs::copy_file(DG_DUNGEON_BIN, lonely);
  apps_test::Outcome r = apps_test::runProgram(lonely.string(), "walk --seeds 1..1", dir_, "");
  EXPECT_EQ(r.code, 1) << r.out << r.err;
  EXPECT_TRUE(r.out.empty()) << r.out;
  EXPECT_NE(r.err.find("cannot run the walk check: " + (dir_ / "dungeon-walk").string()), std::string::npos) << r.err;
}

}  // namespace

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

TEST_F(WalkCli, BadInputIsRefused) {
  for (const char* args : {"walk --seeds 5..1", "walk --seeds x", "walk", "walk --seeds 1..2 --theme no_such_theme"}) {
    apps_test::Outcome r = run(args);
    EXPECT_EQ(r.code, 2) << args << "\n" << r.out;
    EXPECT_FALSE(r.err.empty()) << args;
  }
}

}  // namespace

// The game's command line: every bad argument is refused with exit code 2
// and a short message naming the option, before any frame runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ProgramRun.h"

namespace {
namespace fs = std::filesystem;

// Each test hands its arguments to run(), which starts the real game program through the shell and
// returns its exit code and captured streams. The data folder lies inside the test's own dir_, so
// TearDown removes it with the rest.
class GameCli : public apps_test::ProgramTest {
 protected:
  apps_test::Outcome run(const std::string& args, const std::string& stdoutTo = "") {
    return apps_test::runProgram(DG_GAME_BIN, args + " --data-dir '" + (dir_ / "data").string() + "'", dir_,
                                 stdoutTo);
  }
};

TEST_F(GameCli, BadArgumentsExitWithTwoAndAShortMessage) {
  struct Case {
    std::string args, says;
  };
  // Arguments pass through the shell, so '' reaches the game as an empty value; left out, --frames
  // would be followed directly by the appended --data-dir.
  const std::vector<Case> cases = {
      {"--headless --frames -1", "--frames"},
      {"--headless --frames 0x10", "--frames"},
      {"--headless --frames ''", "--frames"},
      {"--headless --seed 1.5", "--seed"},
      {"--width 0", "--width"},
      {"--headless --no-such-option", "--no-such-option"},
      {"--headless --frames 1 --theme nosuch", "nosuch"},
      {"--headless --frames 1 --scene NoSuchScene", "NoSuchScene"},
      {"--headless --level 0", "--level"},
      {"--frame-time 0", "--frame-time"},
  };
  for (const Case& c : cases) {
    const apps_test::Outcome r = run(c.args);
    // A game ended by a signal gives -1 here, so a crash cannot pass as a refusal.
    EXPECT_EQ(r.code, 2) << c.args << "\n" << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << "\n" << r.err;
    EXPECT_LT(r.err.size(), 200u) << c.args << "\n" << r.err;
  }
}

TEST_F(GameCli, AFailedStandardOutputFailsTheRun) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  for (const char* args : {"--list-scenes", "--help"}) {
    // Writes to /dev/full fail with ENOSPC, while standard error still goes to its own file and
    // can be read.
    const apps_test::Outcome r = run(args, "/dev/full");
    EXPECT_EQ(r.code, 1) << args;
    EXPECT_NE(r.err.find("No space left on device"), std::string::npos) << args << "\n" << r.err;
  }
}

}  // namespace

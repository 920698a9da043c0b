#pragma once
// Runs one of the programs as a user would, through the shell, and collects
// its exit code, standard output and standard error.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace apps_test {

struct Outcome {
  int code = -1;
  std::string out, err;
};

inline std::string readText(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// `args` are already quoted for the shell; the captured streams go to files
// in `dir`. Standard output goes to `stdoutTo` instead when it is given.
inline Outcome runProgram(const std::string& program, const std::string& args, const std::filesystem::path& dir,
                          const std::string& stdoutTo = "") {
  const std::filesystem::path out = dir / "out", err = dir / "err";
  const std::string cmd = "'" + program + "' " + args + " >'" + (stdoutTo.empty() ? out.string() : stdoutTo) +
                          "' 2>'" + err.string() + "' </dev/null";
  const int status = std::system(cmd.c_str());
  Outcome r;
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = stdoutTo.empty() ? readText(out) : "";
  r.err = readText(err);
  return r;
}

// A fresh folder per test for the captured streams and the files a test
// writes, removed afterwards.
class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("program_test_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path write(const std::string& name, const std::string& text) {
    std::filesystem::path p = dir_ / name;
    std::ofstream(p, std::ios::binary) << text;
    return p;
  }

  std::filesystem::path dir_;
};

}  // namespace apps_test

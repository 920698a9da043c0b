#pragma once
// Runs one of the programs as a user would, through the shell, and collects
// its exit code, standard output and standard error.
#include <sys/wait.h>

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

}  // namespace apps_test

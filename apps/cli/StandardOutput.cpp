/*
 * Flushes standard output at the end of a run and turns a failed write into an exit code.
 */
#include "apps/cli/StandardOutput.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace cli {

bool flushStandardOutput(std::string& error) {
  std::cout.flush();
  if (std::fflush(stdout) != 0 || std::ferror(stdout) || !std::cout) {
    // EIO stands in when the stream failed but errno is 0.
    error = std::string("cannot write standard output: ") + std::strerror(errno ? errno : EIO);
    return false;
  }
  return true;
}

int finishStandardOutput(int code, const char* program) {
  if (std::string err; !flushStandardOutput(err)) {
    std::fprintf(stderr, "%s: %s\n", program, err.c_str());
    // A code that already tells of a failure is kept.
    return code == 0 ? 1 : code;
  }
  return code;
}

}  // namespace cli

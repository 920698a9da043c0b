// dungeon walk in the dungeon tool: the walk check builds navigation meshes,
// whose libraries (and the physics ones the engine's navigation brings
// along) take about a millisecond to load, so the tool, which mostly lays
// levels out and lists them, leaves the walk to the walk program beside it.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "apps/dungeon/WalkCommand.h"

namespace dungeon {
namespace {

// The path of this program as the system started it; empty (errno set)
// when it cannot be read.
std::string ownPath() {
  std::string path(256, '\0');
  for (;;) {
    const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
    if (n < 0) return {};
    if (static_cast<std::size_t>(n) < path.size()) {
      path.resize(static_cast<std::size_t>(n));
      return path;
    }
    path.resize(path.size() * 2);
  }
}

}  // namespace

int handWalkOver(Arguments& /*arguments*/, int /*argc*/, char** argv) {
  // Found in this program's own folder, never through the command line or
  // the search path.
  const std::string self = ownPath();
  if (self.empty()) {
    std::fprintf(stderr, "dungeon: cannot run the walk check: /proc/self/exe: %s\n", std::strerror(errno));
    return 1;
  }
  const std::string walk = self.substr(0, self.rfind('/') + 1) + kWalkProgram;
  // Nothing has been written yet; whatever is buffered must not be lost.
  std::cout.flush();
  std::fflush(stdout);
  // The same command line (argv[0] too, so help and messages name the
  // program as the user called it) and the same environment.
  ::execv(walk.c_str(), argv);
  std::fprintf(stderr, "dungeon: cannot run the walk check: %s: %s\n", walk.c_str(), std::strerror(errno));
  return 1;
}

}  // namespace dungeon

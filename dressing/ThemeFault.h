#pragma once
// One fault found in a theme file: the file it is in, where in that file
// (a node such as "nodes[12]" or a JSON path such as "nodes[12].position[1]";
// empty for the file as a whole) and the rule it breaks.
#include <string>

struct ThemeFault {
  std::string file;
  std::string location;
  std::string rule;

  // "file: location: rule", or "file: rule" without a location.
  std::string message() const {
    return location.empty() ? file + ": " + rule : file + ": " + location + ": " + rule;
  }
  bool operator==(const ThemeFault&) const = default;
};

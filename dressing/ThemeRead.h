#pragma once
// Turns a parsed theme document into a LevelTheme, checking the type of
// every field and the rules that concern one node, one custom tag table or
// one pattern at a time. The rules between nodes are ThemeGraphCheck's.
// Internal to the theme loader.
#include <string>
#include <vector>

#include "dressing/LevelTheme.h"
#include "dressing/ThemeFiles.h"
#include "dressing/ThemeJson.h"
#include "dressing/ThemeLoader.h"

namespace theme_read {

struct ReadTheme {
  LevelTheme theme;
  // Per node: false when the node could not be read as a node at all (not an
  // object, no valid type); its own faults are reported and the graph checks
  // pass over it so that one fault does not raise others.
  std::vector<bool> readable;
};

ReadTheme readTheme(const theme_json::Json& root, const std::string& file, const ThemeLoadOptions& options,
                    theme_files::ReferenceReader& references, theme_json::FaultList& faults);

}  // namespace theme_read

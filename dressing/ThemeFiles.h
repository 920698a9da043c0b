#pragma once
// File access of the theme loader: reading one file with a size cap, and the
// rule for files a theme references: a relative path with '/' separators that
// stays inside the theme's folder, also through links. Internal to the loader.
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "dressing/ThemeJson.h"

namespace theme_files {

// Reads a whole regular file of at most theme_limits::kMaxFileBytes bytes.
// On failure, returns nothing and sets why.
std::optional<std::string> readFileCapped(const std::filesystem::path& file, std::string& why);

// A referenced document: its name as faults give it (the reference, made
// normal, relative to the theme's folder) and its parsed JSON.
struct Document {
  std::string name;
  theme_json::Json json;
};

// Resolves and reads the files a theme references, each at most once.
class ReferenceReader {
 public:
  // folder: the theme's folder; empty when the theme has none (read from a
  // string), in which case every reference is refused.
  ReferenceReader(std::filesystem::path folder, theme_json::FaultList& faults);

  // The document a reference names, or nothing after reporting why at
  // (fromFile, fromPath). A file already read is given again without a read.
  const Document* read(const std::string& reference, const std::string& fromFile,
                       const std::string& fromPath);

 private:
  std::filesystem::path folder_;
  theme_json::FaultList& faults_;
  // Keyed by the normal form of the reference; empty when reading failed.
  std::map<std::string, std::optional<Document>> documents_;
};

}  // namespace theme_files

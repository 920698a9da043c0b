/*
 * Reads theme files under a size cap and resolves the references between them. A reference passes
 * a check of its written form, then the cache, the limit on files, the check of its resolved
 * location, and at last reading and parsing. Each refusal on this path is reported as a fault and
 * gives a null result.
 */
#include "dressing/ThemeFiles.h"

#include <fstream>
#include <system_error>

#include "dressing/ThemeLimits.h"

namespace fs = std::filesystem;

namespace theme_files {

std::optional<std::string> readFileCapped(const fs::path& file, std::string& why) {
  std::error_code ec;
  // Follows links, so a link to a regular file passes the checks below.
  auto status = fs::status(file, ec);
  if (ec || !fs::exists(status)) {
    why = "does not exist";
    return std::nullopt;
  }
  if (!fs::is_regular_file(status)) {
    why = "is not a regular file";
    return std::nullopt;
  }
  auto size = fs::file_size(file, ec);
  if (ec) {
    why = "cannot be read (" + ec.message() + ")";
    return std::nullopt;
  }
  // Tested before the buffer is allocated, so the cap bounds memory as well as reading.
  if (size > theme_limits::kMaxFileBytes) {
    why = "is " + std::to_string(size) + " bytes long; at most " +
          std::to_string(theme_limits::kMaxFileBytes) + " are read";
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    why = "cannot be opened";
    return std::nullopt;
  }
  std::string text(static_cast<std::size_t>(size), '\0');
  in.read(text.data(), static_cast<std::streamsize>(size));
  // A file that changed size while being read is taken as far as it was read;
  // the cap still holds because no more than size bytes are requested.
  text.resize(static_cast<std::size_t>(in.gcount()));
  // Reaching the end early sets eofbit and failbit but not badbit, so a shortened file is still
  // returned.
  if (in.bad()) {
    why = "cannot be read";
    return std::nullopt;
  }
  return text;
}

ReferenceReader::ReferenceReader(fs::path folder, theme_json::FaultList& faults)
    : folder_(std::move(folder)), faults_(faults) {}

namespace {

// True when path lies inside folder, both made absolute with links resolved.
bool staysInside(const fs::path& folder, const fs::path& path) {
  std::error_code ec;
  fs::path base = fs::weakly_canonical(folder, ec);
  if (ec) return false;
  fs::path target = fs::weakly_canonical(path, ec);
  if (ec) return false;
  // Compares whole path components, not characters: /a/theme2/x is outside /a/theme, although the
  // text of one begins with the other.
  auto b = base.begin(), t = target.begin();
  for (; b != base.end(); ++b, ++t) {
    if (b->empty()) continue;  // a trailing separator
    if (t == target.end() || *b != *t) return false;
  }
  return true;
}

// Checks the written form of a reference; returns the rule it breaks, or an
// empty string.
std::string referenceFault(const std::string& reference) {
  if (reference.empty()) return "a file reference must not be empty";
  for (unsigned char c : reference) {
    if (c < 0x20 || c == 0x7f) return "the file reference " + theme_json::quote(reference) +
                                       " holds a control character";
  }
  if (reference.find('\\') != std::string::npos)
    return "the file reference " + theme_json::quote(reference) + " must use / as separator, not \\";
  fs::path p(reference);
  // On Windows a path such as C:x has a root name without being absolute, hence the separate
  // tests.
  if (p.is_absolute() || p.has_root_name() || p.has_root_directory())
    return "the file reference " + theme_json::quote(reference) +
           " is absolute; give a path relative to the theme's folder";
  // Refuses every .. component, even in a/../b, which would end up inside the folder.
  for (const auto& part : p) {
    if (part == "..")
      return "the file reference " + theme_json::quote(reference) + " leaves the theme's folder (..)";
  }
  return {};
}

}  // namespace

const Document* ReferenceReader::read(const std::string& reference, const std::string& fromFile,
                                      const std::string& fromPath) {
  if (std::string rule = referenceFault(reference); !rule.empty()) {
    faults_.add(fromFile, fromPath, std::move(rule));
    return nullptr;
  }
  if (folder_.empty()) {
    faults_.add(fromFile, fromPath,
                "the file reference " + theme_json::quote(reference) +
                    " cannot be followed: this theme was not read from a folder");
    return nullptr;
  }
  // Spellings such as a/./b.json and a/b.json share one key, so they give the same document.
  const std::string name = fs::path(reference).lexically_normal().generic_string();
  if (auto it = documents_.find(name); it != documents_.end()) {
    return it->second ? &*it->second : nullptr;
  }
  // Comes after the lookup, so documents already read stay available once the limit is reached.
  // Failed entries count towards it too.
  if (documents_.size() >= theme_limits::kMaxReferencedFiles) {
    faults_.add(fromFile, fromPath,
                "the theme references more than " + std::to_string(theme_limits::kMaxReferencedFiles) +
                    " files");
    return nullptr;
  }
  // The empty entry is made before the remaining steps, so a failure in any of them is remembered:
  // a later reference to the same file returns null without another read or fault.
  auto& slot = documents_[name];
  const fs::path full = folder_ / fs::path(name);
  if (!staysInside(folder_, full)) {
    faults_.add(fromFile, fromPath,
                "the file reference " + theme_json::quote(reference) +
                    " leads out of the theme's folder through a link");
    return nullptr;
  }
  std::string why;
  auto text = readFileCapped(full, why);
  if (!text) {
    faults_.add(fromFile, fromPath, "the referenced file " + theme_json::quote(name) + " " + why);
    return nullptr;
  }
  auto json = theme_json::parseDocument(*text, name, faults_);
  if (!json) return nullptr;
  slot = Document{name, std::move(*json)};
  // Map entries keep their address when others are inserted, so this pointer stays valid through
  // later reads, as long as the reader lives.
  return &*slot;
}

}  // namespace theme_files

/*
 * Picks the data directory and makes sure it exists. An override goes straight to ensureDataDir();
 * otherwise the path is built from the environment or the user's home first, and both routes
 * return an absolute path.
 */
#include "engine/settings/DataDir.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#include "engine/settings/SettingsError.h"

namespace eng {
namespace fs = std::filesystem;

namespace {

constexpr const char* kAppDirName = "dungeon-action";

fs::path homeDir() {
  // An empty HOME counts as unset, and the password entry is consulted only then.
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
  throw SettingsError(
      "cannot find the user's data directory: XDG_DATA_HOME and HOME are unset and the user has "
      "no home directory; pass --data-dir DIR");
}

}  // namespace

fs::path ensureDataDir(const fs::path& dir) {
  if (dir.empty()) throw SettingsError("the data directory path is empty");
  std::error_code ec;
  const fs::path absolute = fs::absolute(dir, ec);
  if (ec) throw SettingsError("cannot use data directory '" + dir.string() + "': " + ec.message());

  // Walk down from the root, creating what is missing; a component that
  // exists but is not a directory stops the walk with a clear message.
  fs::path prefix;
  for (const fs::path& part : absolute) {
    prefix /= part;
    // Tries to create first and looks only on failure, so a directory made by another process in
    // between is accepted. For "/home/a/x", "/" and "/home" normally fail here and pass the stat
    // check. Directories already present keep their mode.
    if (::mkdir(prefix.c_str(), 0700) == 0) continue;
    // Kept for the message, because stat may change errno.
    const int err = errno;
    struct stat st{};
    if (::stat(prefix.c_str(), &st) == 0) {
      if (S_ISDIR(st.st_mode)) continue;
      throw SettingsError("cannot create data directory '" + absolute.string() + "': '" +
                          prefix.string() + "' exists and is not a directory");
    }
    throw SettingsError("cannot create data directory '" + absolute.string() + "': " +
                        std::strerror(err));
  }
  return absolute;
}

fs::path defaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  fs::path base;
  if (xdg && *xdg && fs::path(xdg).is_absolute())
    base = xdg;
  else
    base = homeDir() / ".local" / "share";
  return ensureDataDir(base / kAppDirName);
}

fs::path resolveDataDir(const fs::path& override) {
  return override.empty() ? defaultDataDir() : ensureDataDir(override);
}

}  // namespace eng

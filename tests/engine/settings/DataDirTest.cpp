// Where the data directory is, and clear errors when it cannot be made.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <optional>

#include "TempDir.h"
#include "engine/settings/DataDir.h"
#include "engine/settings/SettingsError.h"
#include "engine/settings/SettingsStore.h"

namespace {
namespace fs = std::filesystem;
using settings_test::TempDir;

// Sets an environment variable for one test and restores it afterwards.
class EnvVar {
 public:
  EnvVar(const char* name, const char* value) : name_(name) {
    // The old value is copied because the pointer from getenv may become invalid once the variable
    // is changed.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~EnvVar() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; the tests pass string literals.
  const char* name_;
  // Empty means the variable was unset, which differs from set to an empty string and is restored
  // with unsetenv.
  std::optional<std::string> old_;
};

TEST(DataDir, FollowsXdgDataHomeThenHome) {
  TempDir tmp;
  const fs::path xdg = tmp.path() / "xdg";
  const fs::path home = tmp.path() / "home";
  // Points HOME into the temporary directory, so the fallback cases below create nothing in the
  // real home.
  EnvVar homeVar("HOME", home.c_str());
  {
    EnvVar xdgVar("XDG_DATA_HOME", xdg.c_str());
    const fs::path dir = eng::defaultDataDir();
    EXPECT_EQ(dir, xdg / "dungeon-action");
    struct stat st{};
    ASSERT_EQ(::stat(dir.c_str(), &st), 0);
    // The mask drops the file-type bits; the rest must give access to the owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
  }
  // Unset, empty and relative values all count as no XDG directory, so each falls back to HOME.
  for (const char* ignored : {static_cast<const char*>(nullptr), "", "relative/xdg"}) {
    EnvVar xdgVar("XDG_DATA_HOME", ignored);
    EXPECT_EQ(eng::defaultDataDir(), home / ".local" / "share" / "dungeon-action");
    EXPECT_TRUE(fs::is_directory(home / ".local" / "share" / "dungeon-action"));
  }
}

TEST(DataDir, OverrideReplacesTheDirectory) {
  TempDir tmp;
  EnvVar xdgVar("XDG_DATA_HOME", (tmp.path() / "xdg").c_str());
  EXPECT_EQ(eng::resolveDataDir(tmp.path() / "a" / "b"), tmp.path() / "a" / "b");
  EXPECT_TRUE(fs::is_directory(tmp.path() / "a" / "b"));
  EXPECT_TRUE(eng::resolveDataDir(fs::path("relative")).is_absolute());
  // The relative path lies under the working directory, outside TempDir, and so has to be removed
  // by hand.
  fs::remove(fs::absolute("relative"));
  // An empty path means no override, and the default lookup applies.
  EXPECT_EQ(eng::resolveDataDir({}), tmp.path() / "xdg" / "dungeon-action");
}

TEST(DataDir, UncreatableDirectoryIsAClearError) {
  TempDir tmp;
  settings_test::writeFile(tmp.path() / "file", "x");
  // Two ways to fail: the path itself is a regular file, or one of its parents is.
  for (const fs::path& bad : {tmp.path() / "file", tmp.path() / "file" / "sub"}) {
    try {
      eng::ensureDataDir(bad);
      ADD_FAILURE() << "expected SettingsError for " << bad;
    } catch (const eng::SettingsError& e) {
      EXPECT_NE(std::string(e.what()).find(bad.string()), std::string::npos) << e.what();
    }
    EXPECT_THROW(eng::SettingsStore store(bad), eng::SettingsError);
  }
}

}  // namespace

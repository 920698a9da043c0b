// What the store meets in the settings file's place: things that are not a
// regular file, a file too long to read, hostile bytes that end up in the
// log, and a broken file in a data folder that does not take changes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "TempDir.h"
#include "engine/core/Log.h"
#include "engine/settings/SettingsStore.h"

namespace {
namespace fs = std::filesystem;
using eng::SettingsStore;
using settings_test::TempDir;
using namespace std::string_literals;

// Every byte of a log line is printable or UTF-8 text: no escape code, no NUL.
bool printable(const std::string& line) {
  for (unsigned char c : line)
    if (c < 0x20 || c == 0x7F) return false;
  return true;
}

TEST(SettingsFileSafety, WhatIsNotARegularFileIsMovedAsideWithoutBeingRead) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* says;
  };
  const std::vector<Case> cases = {
      // Opening a FIFO for reading would wait for a writer forever.
      {"FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "not a regular file"},
      // The zero device never ends.
      {"link to the zero device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, "not a regular file"},
      {"link loop", [](const fs::path& p) { fs::create_symlink(p.filename(), p); }, "cannot be opened"},
      {"file one byte too long",
       [](const fs::path& p) {
         settings_test::writeFile(p, "# " + std::string(SettingsStore::kMaxFileBytes - 3, 'x') + "\n" + "x");
       },
       "at most 1048576 are read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const fs::path file = dir.path() / "settings.txt";
    c.make(file);
    const fs::file_type kind = fs::symlink_status(file).type();
    eng::LogCapture log;
    SettingsStore store(dir.path());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains(c.says)) << log.lines()[0];
    EXPECT_TRUE(log.contains("moved aside")) << log.lines()[0];
    EXPECT_TRUE(store.entries().empty());
    // The thing itself is moved as it is (a link stays a link), and the
    // store writes a fresh file in its place.
    const auto aside = dir.filesStartingWith("settings.txt.broken-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(fs::symlink_status(dir.path() / aside[0]).type(), kind);
    store.setInt("k", 1);
    EXPECT_EQ(SettingsStore(dir.path()).getInt("k"), 1);
  }
}

TEST(SettingsFileSafety, TheFileIsNeverWrittenLongerThanItCanBeRead) {
  TempDir dir;
  SettingsStore store(dir.path());
  store.setString("small", "kept");
  const std::string before = settings_test::readFile(store.filePath());
  EXPECT_THROW(store.setString("huge", std::string(SettingsStore::kMaxFileBytes, 'x')), eng::SettingsError);
  EXPECT_FALSE(store.hasKey("huge"));
  EXPECT_EQ(settings_test::readFile(store.filePath()), before);
  // Just under the limit is written and read back.
  store.setString("large", std::string(SettingsStore::kMaxFileBytes - 200, 'y'));
  EXPECT_EQ(SettingsStore(dir.path()).getString("large").size(), SettingsStore::kMaxFileBytes - 200);
}

TEST(SettingsFileSafety, MessagesQuoteTheFilesBytes) {
  struct Case {
    const char* name;
    std::string body;
  };
  const std::vector<Case> cases = {
      {"terminal escape in the type", "\x1b]0;owned\x07\x1b[2J int \"k\" 1\n"},
      {"NUL in the type", "in\0t \"k\" 1\n"s},
      {"escape code after a backslash", "string \"k\" \"\\\x1b[31m\"\n"},
      {"one endless line", std::string(500000, 'z') + "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    settings_test::writeFile(dir.path() / "settings.txt", c.body);
    eng::LogCapture log;
    SettingsStore store(dir.path());
    ASSERT_EQ(log.lines().size(), 1u);
    const std::string& line = log.lines()[0];
    EXPECT_TRUE(printable(line)) << line;
    EXPECT_TRUE(log.contains("line 1")) << line;
    EXPECT_LT(line.size(), 400u + 2 * dir.path().string().size());
  }
}

// A data folder the player cannot write to: the game plays on with what the
// file held (nothing when it is broken or missing), keeps changes for the
// session, says so once, and leaves the folder as it was. Run in a child
// process that, under root, gives up its rights, since root may write to
// any folder.
TEST(SettingsFileSafety, AReadOnlyFolderKeepsChangesForTheSession) {
  struct Case {
    const char* name;
    std::optional<std::string> file;  // none: no settings file
    int lastLevelRead;                // what the store reads back before any change
    const char* said;                 // in the one log line
  };
  const Case cases[] = {
      {"broken file", "int \"LastLevel\" 4\nnot a settings line\n"s, -1, "cannot be moved aside"},
      {"no file", std::nullopt, -1, "takes no new file"},
      {"good file", "int \"LastLevel\" 4\n"s, 4, "takes no new file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const fs::path file = dir.path() / "settings.txt";
    if (c.file) settings_test::writeFile(file, *c.file);
    ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(77);
      int code = 0;
      try {
        eng::LogCapture log;
        SettingsStore store(dir.path());
        if (store.saving() || store.getInt("LastLevel", -1) != c.lastLevelRead) code = 1;
        store.setInt("LastLevel", 2);  // kept in memory, without an error
        store.setString("CurrentSelectedCharacter", "Soldier 2");
        store.deleteKey("CurrentSelectedCharacter");
        if (store.getInt("LastLevel") != 2 || store.hasKey("CurrentSelectedCharacter")) code = 2;
        if (log.lines().size() != 1 || !log.contains(c.said) || !log.contains("not saved")) code = 3;
      } catch (...) {
        code = 4;
      }
      ::_exit(code);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ::chmod(dir.path().c_str(), 0755);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "cannot give up root's rights here";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    if (c.file) EXPECT_EQ(settings_test::readFile(file), *c.file);
    EXPECT_EQ(fs::exists(file), c.file.has_value());
    EXPECT_TRUE(dir.filesStartingWith("settings.txt.").empty());
  }
}

}  // namespace
